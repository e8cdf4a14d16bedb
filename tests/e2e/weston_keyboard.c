/* A keyboard for Weston's headless backend, which has no input devices at all: a Weston module
 * that adds a seat with a keyboard and presses the keys that lines on a FIFO name, so the Wayland
 * end-to-end test types into the game the way a real keyboard would (through wl_keyboard, with the
 * compositor's keymap, modifiers and focus).
 *
 * Built and loaded by tests/e2e/wayland_smoke.sh: weston --modules=/path/weston_keyboard.so with
 * LV_WESTON_KEYS naming the FIFO. Each line is "down CODE" or "up CODE", CODE an evdev key code
 * (linux/input-event-codes.h: KEY_ESC is 1). The module writes "keyboard ready" to Weston's log. */

#include <errno.h>
#include <fcntl.h>
#include <libweston/libweston.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <wayland-server-core.h>

/* libweston 10 exports these for its backends but installs no header that declares them; the
 * library's soname pins their signatures. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec, const char* seat_name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

struct test_keyboard {
  struct weston_seat seat;
  int fd;
  char line[256];
  size_t used;
};

static void press(struct test_keyboard* keyboard, const char* line) {
  char verb[8];
  unsigned code;
  struct timespec now;

  if (sscanf(line, "%7s %u", verb, &code) != 2 || (strcmp(verb, "down") != 0 && strcmp(verb, "up") != 0)) {
    weston_log("weston_keyboard: not a key: '%s'\n", line);
    return;
  }
  weston_compositor_get_time(&now);
  notify_key(&keyboard->seat, &now, code,
             strcmp(verb, "down") == 0 ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED,
             STATE_UPDATE_AUTOMATIC);
}

static int read_lines(int fd, uint32_t mask, void* data) {
  struct test_keyboard* keyboard = data;
  char chunk[256];
  ssize_t got;

  (void)mask;
  while ((got = read(fd, chunk, sizeof chunk)) > 0) {
    for (ssize_t i = 0; i < got; ++i) {
      if (chunk[i] == '\n') {
        keyboard->line[keyboard->used] = '\0';
        press(keyboard, keyboard->line);
        keyboard->used = 0;
      } else if (keyboard->used + 1 < sizeof keyboard->line) {
        keyboard->line[keyboard->used++] = chunk[i];
      }
    }
  }
  return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
  const char* path = getenv("LV_WESTON_KEYS");
  struct test_keyboard* keyboard;

  (void)argc;
  (void)argv;
  if (path == NULL || path[0] == '\0') {
    weston_log("weston_keyboard: LV_WESTON_KEYS names no FIFO\n");
    return -1;
  }
  keyboard = calloc(1, sizeof *keyboard);
  if (keyboard == NULL) return -1;
  /* Opened for writing too, so the FIFO never reports end of file between two writers. */
  keyboard->fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (keyboard->fd < 0) {
    weston_log("weston_keyboard: %s: %s\n", path, strerror(errno));
    free(keyboard);
    return -1;
  }
  weston_seat_init(&keyboard->seat, compositor, "lonevector-test");
  if (weston_seat_init_keyboard(&keyboard->seat, NULL) < 0) {
    weston_log("weston_keyboard: no keyboard on the seat\n");
    return -1;
  }
  wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), keyboard->fd, WL_EVENT_READABLE,
                       read_lines, keyboard);
  weston_log("weston_keyboard: keyboard ready\n");
  return 0;
}
