/*
 * Adds one checkable, mutually exclusive item for each scale in kWindowScales and checks the one
 * stored in Settings. A choice saves the new scale and reports it through statusReported. When no
 * link and no running game would be cut and the player agrees, it stores the arguments for the
 * next copy in restartArguments_ and quits the application. Choosing the scale already stored does
 * nothing.
 */
#include "main/WindowSizeMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

#include "shell/Modal.h"
#include "shell/Settings.h"
#include "shell/WindowScale.h"
#include "table/Table.h"

namespace tolvan {

WindowSizeMenu::WindowSizeMenu(Table& table, QWidget* window, QStringList arguments)
    : QObject(window), table_(table), window_(window), arguments_(std::move(arguments)) {
    setObjectName(QStringLiteral("WindowSizeMenu"));
}

void WindowSizeMenu::AddTo(QMenu* options) {
    QMenu* sizes = options->addMenu(tr("視窗大小(&Z)"));
    sizes->setObjectName(QStringLiteral("WindowSize1"));
    // A QActionGroup is exclusive by default, so one size stays checked.
    auto* group = new QActionGroup(sizes);
    const int kept = Settings().WindowScale();
    for (const int percent : kWindowScales) {
        QAction* size = sizes->addAction(QStringLiteral("%1 %").arg(percent));
        size->setObjectName(QStringLiteral("WindowSize%1").arg(percent));
        size->setCheckable(true);
        size->setChecked(percent == kept);
        group->addAction(size);
        connect(size, &QAction::triggered, this, [this, percent] { Choose(percent); });
    }
}

void WindowSizeMenu::Choose(int percent) {
    if (percent == Settings().WindowScale()) return;
    if (!Settings().SetWindowScale(percent)) {
        ShowError(window_, tr("無法保存視窗大小的設定"));
        return;
    }
    emit statusReported(tr("視窗大小 %1 % 將在重新啟動後套用").arg(percent));
    // With a link or a running game, the size waits for a later start and RestartArguments stays
    // empty.
    if (table_.Linked() || table_.CurrentMatch().GameRunning()) return;
    if (!AskYesNo(window_, tr("要現在重新啟動 Tolvan，套用新的視窗大小嗎?"))) return;
    // The application quits only when its own program file can be run again.
    if (!QFileInfo(QCoreApplication::applicationFilePath()).isExecutable()) {
        ShowError(window_, tr("無法重新啟動 Tolvan，新的視窗大小將在下次啟動時套用"));
        return;
    }
    // The same program, waiting again if it waits now, however it came to
    // wait; one that has stopped waiting does not start to.
    const QString wait = QStringLiteral("/w");
    // Started with "/j addr" and waiting now gives {"/w"}; started with "/w" and no longer waiting
    // gives an empty list; started with "/j addr" and not waiting gives "/j addr" again.
    if (table_.Waiting())
        restartArguments_ = QStringList{wait};
    else
        restartArguments_ = arguments_.value(0) == wait ? QStringList{} : arguments_;
    // restartArguments_ holds a value only on this path, right before the quit.
    QCoreApplication::quit();
}

}  // namespace tolvan
