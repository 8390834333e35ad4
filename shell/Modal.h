// Every modal box and dialog of the program is shown through here, so that
// tests can answer them instead of a person.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <functional>

class QDialog;
class QString;
class QWidget;

namespace tolvan {

// Answers a dialog in place of its modal loop; returns what exec() would.
using ModalAnswerer = std::function<int(QDialog&)>;

// Shows the dialog modally (or hands it to the installed answerer).
int ExecModal(QDialog& dialog);

// Installs an answerer for the lifetime of the guard; tests only.
class ScopedModalAnswerer {
  public:
    explicit ScopedModalAnswerer(ModalAnswerer answerer);
    ~ScopedModalAnswerer();
    ScopedModalAnswerer(const ScopedModalAnswerer&) = delete;
    ScopedModalAnswerer& operator=(const ScopedModalAnswerer&) = delete;

  private:
    ModalAnswerer previous_;
};

// A confirmation box with Yes and No; true only for Yes.
bool AskYesNo(QWidget* parent, const QString& text);

// The same question without waiting for it: the box is modal to its window
// only, and `answered` runs once the player has chosen (true only for Yes).
// Deleting the returned box withdraws the question: `answered` never runs.
QPointer<QMessageBox> AskYesNoLater(QWidget* parent, const QString& text,
                                    std::function<void(bool)> answered);

// A plain message box with OK, captioned with the application's title.
void ShowMessage(QWidget* parent, const QString& text);

// An error box naming what went wrong.
void ShowError(QWidget* parent, const QString& text);

}  // namespace tolvan
