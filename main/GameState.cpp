// What a newcomer reads at a glance on the board and the status line: why a
// move was refused (until the next move), the general in check, and the
// result over the board until a new game or a click.
#include <QLabel>

#include "main/BoardMarks.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "match/Remarks.h"
#include "rules/Check.h"
#include "rules/Palace.h"

namespace tolvan {

// Either general attacked after a move is ringed on the board.
void TMainForm::ShowCheck() {
    const Position& position = Game();
    std::optional<Square> general;
    if (IsGeneralAttacked(position, AttackMode::Losing))
        general = FindGeneral(position.board, Palace::Bottom);
    else if (IsGeneralAttacked(position, AttackMode::Winning))
        general = FindGeneral(position.board, Palace::Top);
    Marks->SetCheck(general);
}

// A refused move's reason stays until the next move, not for ten moves.
void TMainForm::ClearRefusal() {
    if (ComputerChatLabel->text().startsWith(
            QString::fromUtf8(remark::kWrongMove.data(), remark::kWrongMove.size())))
        ComputerChatLabel->clear();
}

void TMainForm::ShowResultBanner(const QString& text) {
    ResultBanner->setText(text);
    ResultBanner->adjustSize();
    const QSize size = ResultBanner->size().expandedTo(QSize(200, 0)) + QSize(40, 24);
    ResultBanner->resize(size);
    ResultBanner->move((Panel1->width() - size.width()) / 2,
                       (Panel1->height() - size.height()) / 2);
    ResultBanner->show();
    ResultBanner->raise();
}

}  // namespace tolvan
