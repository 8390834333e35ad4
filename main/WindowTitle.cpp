/*
 * Composes the window's title from the program's name, the opponent and the open record,
 * rebuilding it whenever either changes; an empty part is left out, giving for example "Tolvan — 對
 * X".
 */
#include "main/WindowTitle.h"

#include <QStringList>
#include <QWidget>

namespace tolvan {

WindowTitle::WindowTitle(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("WindowTitle"));
    Show();
}

void WindowTitle::SetOpponent(const QString& opponent) {
    opponent_ = opponent;
    Show();
}

void WindowTitle::SetRecord(const QString& record) {
    record_ = record;
    Show();
}

void WindowTitle::Show() {
    QStringList parts{QStringLiteral("Tolvan")};  // the program's name, in every language
    if (!opponent_.isEmpty()) parts << tr("對 ") + opponent_;
    if (!record_.isEmpty()) parts << record_;
    window_->setWindowTitle(parts.join(QStringLiteral(" — ")));
}

}  // namespace tolvan
