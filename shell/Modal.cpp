#include "shell/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <utility>

namespace tolvan {
namespace {

ModalAnswerer& Answerer() {
    static ModalAnswerer answerer;
    return answerer;
}

int ExecMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton fallback) {
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(fallback);
    box.setObjectName(QStringLiteral("MessageBox"));
    return ExecModal(box);
}

}  // namespace

int ExecModal(QDialog& dialog) {
    if (Answerer()) return Answerer()(dialog);
    return dialog.exec();
}

ScopedModalAnswerer::ScopedModalAnswerer(ModalAnswerer answerer)
    : previous_(std::exchange(Answerer(), std::move(answerer))) {}

ScopedModalAnswerer::~ScopedModalAnswerer() { Answerer() = std::move(previous_); }

bool AskYesNo(QWidget* parent, const QString& text) {
    return ExecMessageBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                          QMessageBox::No) == QMessageBox::Yes;
}

void ShowMessage(QWidget* parent, const QString& text) {
    ExecMessageBox(parent, QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowError(QWidget* parent, const QString& text) {
    ExecMessageBox(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace tolvan
