// Keys of a non-Latin layout: the letter keys report their own letters (here Cyrillic, as a
// Russian layout gives them), yet P pauses and the menus' access keys open their menus by the
// key's Latin letter, while the cheat codes still want their own characters typed.

#include <QMenu>
#include <QtTest>

#include "platform/keyboard_layout.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

// A press of the key with this X key code (evdev + 8) that typed `typed` (one Cyrillic letter).
void PressForeignKey(QWidget* target, quint32 keyCode, QChar typed, Qt::KeyboardModifiers modifiers = {}) {
  QKeyEvent press(QEvent::KeyPress, typed.toUpper().unicode(), modifiers, keyCode, 0, 0, QString(typed));
  QApplication::sendEvent(target, &press);
}

// The keys of a Russian layout that carry these Latin letters on a Latin one.
constexpr quint32 kKeyP = 33, kKeyG = 42, kKeyN = 57, kKeyS = 39, kKeyT = 28, kKeyA = 38, kKeyR = 27,
                  kKeyO = 32;

}  // namespace

class KeyboardLayoutsTest : public QObject {
  Q_OBJECT

 private slots:
  void keysKnowTheirLatinLetterByPlace() {
    QCOMPARE(QwertyLetterOfKey(kKeyP), 'P');
    QCOMPARE(QwertyLetterOfKey(kKeyG), 'G');
    QCOMPARE(QwertyLetterOfKey(24), 'Q');
    QCOMPARE(QwertyLetterOfKey(58), 'M');
    for (const quint32 notALetter : {0u, 9u, 23u, 34u, 36u, 37u, 47u, 50u, 65u, 113u}) {
      QCOMPARE(QwertyLetterOfKey(notALetter), '\0');
    }
  }

  void thePKeyPausesWhileTheCheatsWantTheirOwnCharacters() {
    UiRig rig;
    rig.startup().menuOnePlayer->trigger();
    WndMain* w = rig.main();
    // "tarpon" typed on the Russian layout's keys of t, a, r, p, o, n.
    const std::pair<quint32, QChar> keys[] = {{kKeyT, u'е'}, {kKeyA, u'ф'}, {kKeyR, u'к'},
                                              {kKeyP, u'з'}, {kKeyO, u'щ'}, {kKeyN, u'т'}};
    for (const auto& [code, typed] : keys) PressForeignKey(w, code, typed);
    QCOMPARE(rig.services.messages, std::vector<std::string>{"PAUSE MODE"});
    QCOMPARE(rig.g.w.typedKeys.size(), std::size_t{6});
    QTest::keyClicks(w, QStringLiteral("tarpon"));
    QCOMPARE(rig.services.messages.back(), std::string("Debug mode enabled!"));
  }

  void theMenusAccessKeysOpenTheirMenus() {
    UiRig rig;
    PressForeignKey(&rig.startup(), kKeyG, u'п', Qt::AltModifier);
    auto* game = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(game != nullptr);
    QCOMPARE(game->objectName(), QStringLiteral("mnuGame"));
    PressForeignKey(game, kKeyN, u'т');
    QTRY_VERIFY(QApplication::activePopupWidget() != game);
    PressForeignKey(QApplication::activePopupWidget(), kKeyS, u'ы');
    QTRY_VERIFY(rig.main() != nullptr && rig.main()->Loaded());
    QVERIFY(!rig.g.w.mode.twoPlayersLocal);
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::KeyboardLayoutsTest)
#include "test_keyboard_layouts.moc"
