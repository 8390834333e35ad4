// The turn and the move clock: the red, green and grey lamps with 輪到你走 /
// 等對方走 beside them, and the bar under the landscape with its seconds (red
// in the last ten, 不限時 for an unlimited game). The tick itself is the
// table's (Timer1). Its controls lie apart in the right-hand column, so they
// are placed on the window's client area; the object owns them.
#pragma once

#include <QObject>

class QLabel;
class QProgressBar;
class QWidget;

namespace tolvan {

class ImageControl;
class Table;

class ClockPanel : public QObject {
    Q_OBJECT
  public:
    ClockPanel(Table& table, QWidget* client);

    // `toMove`'s lamp lights: a game taken up may start with green to move.
    void ShowGameStarted(char toMove);
    void FlipTurnBulbs();
    // The lamps go grey, the tick stops and the bar empties.
    void ShowGameOver();
    void SetClockRange(int maximum);
    void SetClockValue(int seconds);

    ImageControl* RedBulbImage = nullptr;
    ImageControl* GreenBulbImage = nullptr;
    ImageControl* GrayBulbImage = nullptr;
    QLabel* TurnLabel = nullptr;
    ImageControl* Image11 = nullptr;       // the clock's picture before the bar
    QProgressBar* ProgressBar1 = nullptr;  // the move clock's bar

  private:
    void ShowTurn();
    void ShowClockText();

    Table& table_;
    bool gameOnBoard_ = false;  // between a game's start and its end or pause
};

}  // namespace tolvan
