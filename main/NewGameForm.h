// The new-game dialog: time limit per move and handicap.
#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace tolvan {

class TNewGameForm : public QDialog {
    Q_OBJECT
  public:
    explicit TNewGameForm(QWidget* parent = nullptr);

    // 0 no limit, 1..3 minutes per move.
    int TimeIndex() const;
    // 1..6 for the chosen handicap, 0 for 不讓子 (the choice the dialog opens with).
    int Handicap() const;
    // The dialog tells a cancel by its caption, as the caller reads it.
    bool Cancelled() const;

    void OKButtonClick();
    void CancelButtonClick();

    QGroupBox* RadioGroup1 = nullptr;
    QGroupBox* RadioGroup2 = nullptr;
    QButtonGroup* TimeChoices = nullptr;
    QButtonGroup* HandicapChoices = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

  protected:
    // Esc is the cancel button; the close box closes without cancelling.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    // The dialog opens in the middle of the screen.
    void showEvent(QShowEvent* event) override;
};

}  // namespace tolvan
