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

QGroupBox* MakeGroup(QWidget* parent, const QString& name, const QString& caption,
                     const QStringList& items, int columns, QButtonGroup* group) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items.at(i), box);
        radio->setObjectName(QStringLiteral("%1Item%2").arg(name).arg(i));
        group->addButton(radio, i);
        grid->addWidget(radio, i / columns, i % columns);
    }
    return box;
}

}  // namespace

TNewGameForm::TNewGameForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NewGameForm"));
    setWindowTitle(tr("開新局"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    TimeChoices = new QButtonGroup(this);
    HandicapChoices = new QButtonGroup(this);
    RadioGroup1 =
        MakeGroup(this, QStringLiteral("RadioGroup1"), tr("每步時限"),
                  {tr("不限時"), tr("１分鐘"), tr("２分鐘"), tr("３分鐘")}, 1, TimeChoices);
    RadioGroup2 = MakeGroup(
        this, QStringLiteral("RadioGroup2"), tr("讓子"),
        {tr("讓單車"), tr("讓單馬"), tr("讓單炮"), tr("讓雙車"), tr("讓雙馬"), tr("讓雙炮")}, 2,
        HandicapChoices);
    TimeChoices->button(0)->setChecked(true);

    OKButton = new QPushButton(tr("確定(&O)"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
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
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TNewGameForm::TimeIndex() const {
    return qMax(0, TimeChoices->checkedId());
}

int TNewGameForm::Handicap() const {
    return HandicapChoices->checkedId() + 1;
}

bool TNewGameForm::Cancelled() const {
    return windowTitle() == kCancelCaption;
}

void TNewGameForm::OKButtonClick() {
    done(QDialog::Accepted);
}

void TNewGameForm::CancelButtonClick() {
    setWindowTitle(kCancelCaption);
    done(QDialog::Rejected);
}

void TNewGameForm::reject() {
    CancelButtonClick();
}

void TNewGameForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TNewGameForm::closeEvent(QCloseEvent* event) {
    event->accept();
    if (isVisible()) done(QDialog::Accepted);
}

}  // namespace tolvan
