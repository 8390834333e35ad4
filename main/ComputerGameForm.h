// The dialog of a game against the computer: the player's side, the time per
// move, the handicap and the computer's strength.
#pragma once

#include <QDialog>

#include "table/ComputerGame.h"

class QButtonGroup;
class QPushButton;
class QSpinBox;

namespace tolvan {

class TComputerGameForm : public QDialog {
    Q_OBJECT
  public:
    explicit TComputerGameForm(QWidget* parent = nullptr);

    // The choices; `program` is left for the caller.
    ComputerGame Choice() const;

    QButtonGroup* SideChoices = nullptr;      // 0 執紅, 1 執綠
    QButtonGroup* TimeChoices = nullptr;      // 0 none, 1..3 minutes
    QButtonGroup* HandicapChoices = nullptr;  // 0 none, 1..6
    QSpinBox* LevelBox = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

}  // namespace tolvan
