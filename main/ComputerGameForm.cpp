/*
 * Builds a fixed-size dialog of three radio groups, a level spin box, and OK and Cancel, and reads
 * the choices back through Choice. Each group's button ids are the items' indices, so Choice turns
 * the checked ids straight into ComputerGame fields. The caller runs the dialog and fills in the
 * program itself.
 */
#include "main/ComputerGameForm.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tolvan {
namespace {

QGroupBox* MakeGroup(QWidget* parent, const QString& name, const QString& caption,
                     const QStringList& items, int columns, QButtonGroup* group) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    // Items fill the grid row by row: with 7 handicap items in 2 columns, item 6 lands at row 3,
    // column 0.
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items.at(i), box);
        radio->setObjectName(QStringLiteral("%1Item%2").arg(name).arg(i));
        group->addButton(radio, i);
        grid->addWidget(radio, i / columns, i % columns);
    }
    // The first item starts checked, so each group opens with a choice made. `items` must hold at
    // least one entry, since button(0) is looked up by that id.
    group->button(0)->setChecked(true);
    return box;
}

}  // namespace

TComputerGameForm::TComputerGameForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ComputerGameForm"));
    setWindowTitle(tr("與電腦對弈"));
    SideChoices = new QButtonGroup(this);
    TimeChoices = new QButtonGroup(this);
    HandicapChoices = new QButtonGroup(this);
    QGroupBox* sides = MakeGroup(this, QStringLiteral("SideGroup"), tr("本方"),
                                 {tr("執紅（先走）"), tr("執綠")}, 1, SideChoices);
    QGroupBox* times =
        MakeGroup(this, QStringLiteral("TimeGroup"), tr("每步時限"),
                  {tr("不限時"), tr("１分鐘"), tr("２分鐘"), tr("３分鐘")}, 1, TimeChoices);
    QGroupBox* handicaps = MakeGroup(this, QStringLiteral("HandicapGroup"), tr("紅方讓子"),
                                     {tr("不讓子"), tr("讓單車"), tr("讓單馬"), tr("讓單炮"),
                                      tr("讓雙車"), tr("讓雙馬"), tr("讓雙炮")},
                                     2, HandicapChoices);

    LevelBox = new QSpinBox(this);
    LevelBox->setObjectName(QStringLiteral("LevelBox"));
    LevelBox->setRange(kWeakestLevel, kStrongestLevel);
    LevelBox->setValue(kWeakestLevel);
    auto* level = new QFormLayout;
    level->addRow(tr("電腦棋力（1 最弱，8 最強）："), LevelBox);

    OKButton = new QPushButton(tr("確定(&O)"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(tr("取消(&C)"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Cancel never becomes the default when it takes focus, so Enter keeps going to OK.
    CancelButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(sides);
    groups->addWidget(times);
    groups->addWidget(handicaps);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(level);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ComputerGame TComputerGameForm::Choice() const {
    ComputerGame game;
    // Only id 1, 執綠, makes the player green; any other id, including -1 for none checked, means
    // red.
    game.playerRed = SideChoices->checkedId() != 1;
    // qMax turns -1, for no button checked, into 0, the first item.
    game.timeIndex = qMax(0, TimeChoices->checkedId());
    game.handicap = qMax(0, HandicapChoices->checkedId());
    game.level = LevelBox->value();
    return game;
}

}  // namespace tolvan
