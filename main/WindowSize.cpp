// 選項 → 視窗大小: 100, 125, 150 or 200 %, kept in the settings. The size in
// effect is the one the program started with; a new one comes with a restart,
// offered at once when no link and no game would be cut. The new copy is
// started by main once this one has ended, so that it finds the held game's
// file, port 2003 and the router free.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>

#include "main/MainForm.h"
#include "shell/Modal.h"
#include "shell/Settings.h"
#include "shell/WindowScale.h"

namespace tolvan {

void TMainForm::AddWindowSizeMenu(QMenu* options) {
    QMenu* sizes = options->addMenu(tr("視窗大小(&Z)"));
    sizes->setObjectName(QStringLiteral("WindowSize1"));
    auto* group = new QActionGroup(sizes);
    const int kept = Settings().WindowScale();
    for (const int percent : kWindowScales) {
        QAction* size = sizes->addAction(QStringLiteral("%1 %").arg(percent));
        size->setObjectName(QStringLiteral("WindowSize%1").arg(percent));
        size->setCheckable(true);
        size->setChecked(percent == kept);
        group->addAction(size);
        connect(size, &QAction::triggered, this, [this, percent] { ChooseWindowSize(percent); });
    }
}

void TMainForm::ChooseWindowSize(int percent) {
    if (percent == Settings().WindowScale()) return;
    if (!Settings().SetWindowScale(percent)) {
        ShowError(this, tr("無法保存視窗大小的設定"));
        return;
    }
    ReportStatus(tr("視窗大小 %1 % 將在重新啟動後套用").arg(percent));
    if (table_->Linked() || CurrentMatch().GameRunning()) return;
    if (!AskYesNo(this, tr("要現在重新啟動 Tolvan，套用新的視窗大小嗎?"))) return;
    if (!QFileInfo(QCoreApplication::applicationFilePath()).isExecutable()) {
        ShowError(this, tr("無法重新啟動 Tolvan，新的視窗大小將在下次啟動時套用"));
        return;
    }
    // The same program, waiting again if it waits now, however it came to
    // wait; one that has stopped waiting does not start to.
    const QString wait = QStringLiteral("/w");
    if (table_->Waiting())
        restartArguments_ = QStringList{wait};
    else
        restartArguments_ =
            options_.arguments.value(0) == wait ? QStringList{} : options_.arguments;
    QCoreApplication::quit();
}

}  // namespace tolvan
