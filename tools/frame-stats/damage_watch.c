/* Watches what the X server draws into one window for a while, through the DAMAGE extension, and
 * writes one line per damaged rectangle: server time in ms, x, y, width, height (relative to the
 * window). The first line, starting with '#', gives the window's size.
 * Usage: damage_watch WINDOW SECONDS [--tree]
 * WINDOW is an id as xdotool prints it (decimal) or 0x-hex. --tree also watches every window
 * inside it, one Damage object each, and adds the id of the window drawn into as a sixth field:
 * it shows whether the toolkit draws into the top-level window or into a child of it. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <inttypes.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

static double NowSeconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void Watch(xcb_connection_t *x, xcb_window_t window, int tree) {
  xcb_damage_create(x, xcb_generate_id(x), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  if (!tree) return;
  xcb_query_tree_reply_t *reply = xcb_query_tree_reply(x, xcb_query_tree(x, window), NULL);
  if (!reply) return;
  xcb_window_t *children = xcb_query_tree_children(reply);
  for (int i = 0; i < xcb_query_tree_children_length(reply); ++i) Watch(x, children[i], tree);
  free(reply);
}

int main(int argc, char **argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && strcmp(argv[3], "--tree") != 0)) {
    fprintf(stderr, "usage: %s WINDOW SECONDS [--tree]\n", argv[0]);
    return 2;
  }
  char *end;
  unsigned long id = strtoul(argv[1], &end, 0);
  double seconds = strtod(argv[2], NULL);
  if (*end != '\0' || id == 0 || seconds <= 0) {
    fprintf(stderr, "damage_watch: bad window id or duration\n");
    return 2;
  }
  int tree = argc == 4;
  xcb_window_t window = (xcb_window_t)id;

  xcb_connection_t *x = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(x)) {
    fprintf(stderr, "damage_watch: cannot open the display\n");
    return 1;
  }
  const xcb_query_extension_reply_t *ext = xcb_get_extension_data(x, &xcb_damage_id);
  if (!ext || !ext->present) {
    fprintf(stderr, "damage_watch: the X server has no DAMAGE extension\n");
    return 1;
  }
  /* The server refuses every other DAMAGE request until the client has said its version. */
  free(xcb_damage_query_version_reply(
      x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), NULL));
  xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), NULL);
  if (!geometry) {
    fprintf(stderr, "damage_watch: no window 0x%lx\n", id);
    return 1;
  }
  printf("# window 0x%lx %ux%u\n", id, geometry->width, geometry->height);
  free(geometry);
  Watch(x, window, tree);
  /* A new Damage object reports the whole window at once, drawn or not: a round trip brings that
   * report in, and it is dropped with the queue so that only real drawing is counted. */
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), NULL));
  for (xcb_generic_event_t *stale; (stale = xcb_poll_for_event(x));) free(stale);

  const uint8_t notify = ext->first_event + XCB_DAMAGE_NOTIFY;
  const double deadline = NowSeconds() + seconds;
  struct pollfd fd = {.fd = xcb_get_file_descriptor(x), .events = POLLIN};
  for (;;) {
    double left = deadline - NowSeconds();
    if (left <= 0) break;
    if (poll(&fd, 1, (int)(left * 1000) + 1) < 0 && errno != EINTR) break;
    xcb_generic_event_t *event;
    while ((event = xcb_poll_for_event(x))) {
      if ((event->response_type & 0x7f) == notify) {
        const xcb_damage_notify_event_t *d = (const xcb_damage_notify_event_t *)event;
        printf("%" PRIu32 " %d %d %u %u", d->timestamp, d->area.x, d->area.y, d->area.width,
               d->area.height);
        if (tree) printf(" 0x%" PRIx32, d->drawable);
        putchar('\n');
      }
      /* Errors (a window inside gone before its Damage was made) leave the rest watched. */
      free(event);
    }
    fflush(stdout);
    if (xcb_connection_has_error(x)) {
      fprintf(stderr, "damage_watch: lost the display\n");
      return 1;
    }
  }
  xcb_disconnect(x);
  return 0;
}
