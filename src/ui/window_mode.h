#pragma once
// Full screen, as the game has always been, or a window of the size the player chose: the title
// window and the game window both take the area given here, and the battlefield is the window.

#include <QRect>

class QWidget;

namespace lv {

struct Settings;

// The area the game's windows take on `screen` (logical pixels): all of it, or the chosen size
// in its middle, never larger than the screen. `s` may be null: full screen.
QRect WindowArea(const QRect& screen, const Settings* s);
bool FullScreen(const Settings* s);

// Shows `window` over `area`, full screen or as a framed window.
void ShowInArea(QWidget& window, const QRect& area, bool fullScreen);

}  // namespace lv
