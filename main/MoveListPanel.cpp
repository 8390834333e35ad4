#include "main/MoveListPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvan {
namespace {

QToolButton* StepButton(QWidget* parent, const QString& name, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

QTableWidgetItem* Item(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

MoveListPanel::MoveListPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MoveListPanel"));
    Table = new QTableWidget(0, 2, this);
    Table->setObjectName(QStringLiteral("MoveListTable"));
    Table->setHorizontalHeaderLabels({tr("紅方"), tr("綠方")});
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->verticalHeader()->setDefaultSectionSize(20);
    Table->verticalHeader()->setMinimumWidth(26);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click on a move shows it, and Tab reaches the list too; the arrow keys
    // then walk it, its current row drawn as selected even without focus.
    Table->setFocusPolicy(Qt::StrongFocus);
    connect(Table, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const int ply = row * 2 + column + 1 - offset_;
        if (ply >= 1 && ply <= moves_) emit plyChosen(ply);
    });
    connect(Table, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        const int ply = row * 2 + column + 1 - offset_;
        if (Table->hasFocus() && ply >= 1 && ply <= moves_) emit plyChosen(ply);
    });

    FirstButton = StepButton(this, QStringLiteral("FirstButton"), tr("開局 (Home)"));
    BackButton = StepButton(this, QStringLiteral("BackButton"), tr("上一步 (←)"));
    ForwardButton = StepButton(this, QStringLiteral("ForwardButton"), tr("下一步 (→)"));
    LastButton = StepButton(this, QStringLiteral("LastButton"), tr("終局 (End)"));
    connect(FirstButton, &QToolButton::clicked, this, &MoveListPanel::first);
    connect(BackButton, &QToolButton::clicked, this, &MoveListPanel::back);
    connect(ForwardButton, &QToolButton::clicked, this, &MoveListPanel::forward);
    connect(LastButton, &QToolButton::clicked, this, &MoveListPanel::last);

    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {FirstButton, BackButton, ForwardButton, LastButton})
        buttons->addWidget(b);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    column->addWidget(Table);
    column->addLayout(buttons);
    SetStepping(false);
}

// The style's icons come from the desktop's icon theme, a search of its folders
// that the window's first picture need not wait for: the list is shown after it.
void MoveListPanel::showEvent(QShowEvent* event) {
    if (!iconsSet_) {
        iconsSet_ = true;
        const std::pair<QToolButton*, QStyle::StandardPixmap> icons[] = {
            {FirstButton, QStyle::SP_MediaSkipBackward},
            {BackButton, QStyle::SP_MediaSeekBackward},
            {ForwardButton, QStyle::SP_MediaSeekForward},
            {LastButton, QStyle::SP_MediaSkipForward},
        };
        for (const auto& [button, icon] : icons) button->setIcon(style()->standardIcon(icon));
    }
    QWidget::showEvent(event);
}

void MoveListPanel::ShowRecord(const GameRecord& record, const std::vector<bool>& repeated,
                               const QString& result) {
    // Rebuilding moves the current cell; only the player's own steps choose a ply.
    const QSignalBlocker quiet(Table);
    moves_ = static_cast<int>(record.moves.size());
    // A game whose first move is black's leaves red's first cell empty.
    offset_ = record.start.toMove == 'g' ? 1 : 0;
    const int offset = offset_;
    const int cells = moves_ + offset;
    const int rows = (cells + 1) / 2 + (result.isEmpty() ? 0 : 1);
    Table->clearSpans();
    Table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        Table->setItem(row, 0, Item(QString()));
        Table->setItem(row, 1, Item(QString()));
        // A row of moves shows its number; the blank header of a result line
        // shown here before (the result comes ahead of a mating move) must go.
        delete Table->takeVerticalHeaderItem(row);
    }
    for (int i = 0; i < moves_; ++i) {
        QString text = QString::fromStdString(record.moves[static_cast<std::size_t>(i)].text);
        if (i < static_cast<int>(repeated.size()) && repeated[static_cast<std::size_t>(i)])
            text += tr(" (重複局面)");
        Table->item((i + offset) / 2, (i + offset) % 2)->setText(text);
    }
    if (!result.isEmpty()) {
        Table->setSpan(rows - 1, 0, 1, 2);
        Table->item(rows - 1, 0)->setText(result);
        Table->item(rows - 1, 0)->setTextAlignment(Qt::AlignCenter);
        Table->setVerticalHeaderItem(rows - 1, new QTableWidgetItem(QString()));
    }
    if (moves_ > 0) {
        // The last move is current: a list that takes the focus later would
        // otherwise make its first cell current, and that would show move 1.
        const int last = moves_ - 1 + offset;
        Table->setCurrentCell(last / 2, last % 2, QItemSelectionModel::NoUpdate);
        Table->scrollToItem(Table->item(last / 2, 0));
    }
    if (!result.isEmpty()) Table->scrollToBottom();
}

void MoveListPanel::MarkPly(int ply) {
    const QSignalBlocker quiet(Table);
    Table->clearSelection();
    if (ply <= 0 || ply > moves_) return;
    const int index = ply - 1 + offset_;
    QTableWidgetItem* item = Table->item(index / 2, index % 2);
    if (item) {
        // The current cell too, so that the arrow keys go on from the shown move.
        Table->setCurrentItem(item);
        item->setSelected(true);
        Table->scrollToItem(item);
    }
}

void MoveListPanel::SetStepping(bool on) {
    for (QToolButton* b : {FirstButton, BackButton, ForwardButton, LastButton}) b->setEnabled(on);
}

int MoveListPanel::Rows() const {
    return Table->rowCount();
}

QString MoveListPanel::Cell(int row, int column) const {
    const QTableWidgetItem* item = Table->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace tolvan
