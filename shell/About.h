// The About box: the photograph, the running credits and a dedication that
// fades line by line.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tolvan {

class ScrollingText;
class TextFader;

class TAboutForm : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutForm(QWidget* owner);

    void Button1Click();

  private:
    void CentreOnScreen();

    QLabel* Image1;
    ScrollingText* ALScrollingText1;
    TextFader* TextFader1;
    QPushButton* Button1;
};

// Shows the About box modally and destroys it when it closes.
void OpenAboutBox(QWidget* owner);

}  // namespace tolvan
