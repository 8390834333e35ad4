/*
 * Builds a fixed-size dialog with two radio groups, a time limit per move and a handicap, and
 * reports the choice through TimeIndex and Handicap once it has closed. Each radio button is
 * registered in a QButtonGroup under an id, and the getters translate that id: time ids 0..3 come
 * back unchanged, handicap ids 0..5 become 1..6, and the 不讓子 id 6 becomes 0. OK, the close box and
 * Esc all end the dialog through done. Only the cancel path writes a marker into the window title,
 * and Cancelled compares the title against it after the dialog has returned.
 */
#include "main/NewGameForm.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tolvan {
namespace {

// A mark the dialog puts in its title as it closes, read back by Cancelled().
const QString kCancelCaption = QStringLiteral("Cancel");
// 不讓子 keeps an id past the six handicaps, whose ids stay 0..5.
constexpr int kNoHandicapId = 6;

// Ids follow item order from 0, and the buttons fill `columns` columns row by row from `firstRow`;
// with columns 2 and firstRow 1, item 3 lands at row 1+3/2 = 2, column 3%2 = 1.
QGroupBox* MakeGroup(QWidget* parent, const QString& name, const QString& caption,
                     const QStringList& items, int columns, QButtonGroup* group, int firstRow = 0) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items.at(i), box);
        radio->setObjectName(QStringLiteral("%1Item%2").arg(name).arg(i));
        // The id is the item's index, which TimeIndex and Handicap turn back into a choice.
        group->addButton(radio, i);
        grid->addWidget(radio, firstRow + i / columns, i % columns);
    }
    return box;
}

// A handicap once picked can be taken back: 不讓子 heads the group, chosen.
void AddNoHandicap(QGroupBox* box, QButtonGroup* group, const QString& caption) {
    auto* radio = new QRadioButton(caption, box);
    radio->setObjectName(QStringLiteral("NoHandicapItem"));
    group->addButton(radio, kNoHandicapId);
    // Row 0, spanning both columns, is the row MakeGroup left empty when given firstRow 1; the
    // cast assumes the box's layout is the QGridLayout that MakeGroup created.
    static_cast<QGridLayout*>(box->layout())->addWidget(radio, 0, 0, 1, 2);
    radio->setChecked(true);
}

}  // namespace

TNewGameForm::TNewGameForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NewGameForm"));
    setWindowTitle(tr("開新局"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    // QButtonGroup is exclusive by default, so each group holds one checked choice at most.
    TimeChoices = new QButtonGroup(this);
    HandicapChoices = new QButtonGroup(this);
    RadioGroup1 =
        MakeGroup(this, QStringLiteral("RadioGroup1"), tr("每步時限"),
                  {tr("不限時"), tr("１分鐘"), tr("２分鐘"), tr("３分鐘")}, 1, TimeChoices);
    RadioGroup2 = MakeGroup(
        this, QStringLiteral("RadioGroup2"), tr("讓子"),
        {tr("讓單車"), tr("讓單馬"), tr("讓單炮"), tr("讓雙車"), tr("讓雙馬"), tr("讓雙炮")}, 2,
        HandicapChoices, 1);
    AddNoHandicap(RadioGroup2, HandicapChoices, tr("不讓子"));
    TimeChoices->button(0)->setChecked(true);

    OKButton = new QPushButton(tr("確定(&O)"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Enter triggers OK; with autoDefault off, focus on Cancel does not turn Enter into a cancel.
    OKButton->setDefault(true);
    CancelButton = new QPushButton(tr("取消(&C)"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this, &TNewGameForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TNewGameForm::CancelButtonClick);

    auto* groups = new QHBoxLayout;
    groups->addWidget(RadioGroup1);
    groups->addWidget(RadioGroup2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // The dialog is pinned to its layout's size hint, which matches the fixed-size window hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TNewGameForm::TimeIndex() const {
    // checkedId is -1 when nothing is checked, and qMax turns that into 0, no limit.
    return qMax(0, TimeChoices->checkedId());
}

int TNewGameForm::Handicap() const {
    const int id = HandicapChoices->checkedId();
    // 讓雙車 has id 3 and yields 4; 不讓子 (id 6) and an empty group (-1) both yield 0.
    return id >= 0 && id < kNoHandicapId ? id + 1 : 0;
}

bool TNewGameForm::Cancelled() const {
    // The title starts as the translated 開新局 and changes only in CancelButtonClick.
    return windowTitle() == kCancelCaption;
}

void TNewGameForm::OKButtonClick() {
    done(QDialog::Accepted);
}

void TNewGameForm::CancelButtonClick() {
    // The title is set before done, so Cancelled already reads it when the dialog returns.
    setWindowTitle(kCancelCaption);
    done(QDialog::Rejected);
}

void TNewGameForm::reject() {
    // Esc and any other reject take the cancel path, so they also count as cancelled.
    CancelButtonClick();
}

void TNewGameForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TNewGameForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // The close box ends a visible dialog as accepted and leaves the title alone, so Cancelled
    // stays false.
    if (isVisible()) done(QDialog::Accepted);
}

}  // namespace tolvan
