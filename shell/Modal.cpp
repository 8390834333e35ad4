#include "shell/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <utility>

namespace tolvan {
namespace {

ModalAnswerer& Answerer() {
    static ModalAnswerer answerer;
    return answerer;
}

// What every box of the program shares: the text is never interpreted.
void Dress(QMessageBox& box, QMessageBox::StandardButton fallback) {
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(fallback);
    box.setObjectName(QStringLiteral("MessageBox"));
}

int ExecMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton fallback) {
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, parent);
    Dress(box, fallback);
    return ExecModal(box);
}

}  // namespace

int ExecModal(QDialog& dialog) {
    if (Answerer()) return Answerer()(dialog);
    return dialog.exec();
}

ScopedModalAnswerer::ScopedModalAnswerer(ModalAnswerer answerer)
    : previous_(std::exchange(Answerer(), std::move(answerer))) {}

ScopedModalAnswerer::~ScopedModalAnswerer() {
    Answerer() = std::move(previous_);
}

bool AskYesNo(QWidget* parent, const QString& text) {
    return ExecMessageBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                          QMessageBox::No) == QMessageBox::Yes;
}

QPointer<QMessageBox> AskYesNoLater(QWidget* parent, const QString& text,
                                    std::function<void(bool)> answered) {
    auto* box = new QMessageBox(QMessageBox::Question, QApplication::applicationName(), text,
                                QMessageBox::Yes | QMessageBox::No, parent);
    Dress(*box, QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (Answerer()) {
        // Answered from the event loop, as a player would, never inside the caller.
        QTimer::singleShot(0, box, [box, answered = std::move(answered)] {
            const bool yes = Answerer() && Answerer()(*box) == QMessageBox::Yes;
            box->deleteLater();
            answered(yes);
        });
        return box;
    }
    box->setWindowModality(Qt::WindowModal);
    QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)] {
        answered(box->standardButton(box->clickedButton()) == QMessageBox::Yes);
    });
    box->open();
    return box;
}

void ShowMessage(QWidget* parent, const QString& text) {
    ExecMessageBox(parent, QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowError(QWidget* parent, const QString& text) {
    ExecMessageBox(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace tolvan
