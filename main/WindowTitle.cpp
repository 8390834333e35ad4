// The window's title names who the player sits with and the record opened,
// so that two windows side by side (or a task bar) tell them apart.
#include "main/MainForm.h"

namespace tolvan {

void TMainForm::ShowTitle() {
    QStringList parts{QStringLiteral("Tolvan")};  // the program's name, in every language
    if (!titleOpponent_.isEmpty()) parts << tr("對 ") + titleOpponent_;
    if (!titleRecord_.isEmpty()) parts << titleRecord_;
    setWindowTitle(parts.join(QStringLiteral(" — ")));
}

}  // namespace tolvan
