// 選項 → 自動開放路由器連接埠: whether waiting asks the home router to open
// the port. Kept in the settings file; on unless the player turned it off.
#include <QAction>
#include <QMenu>

#include "main/ConnectionPanel.h"
#include "shell/Settings.h"
#include "table/Table.h"

namespace tolvan {

void ConnectionPanel::AddRouterSwitch(QMenu* options) {
    RouterPort1 = options->addAction(tr("自動開放路由器連接埠(&R)"));
    RouterPort1->setObjectName(QStringLiteral("RouterPort1"));
    RouterPort1->setCheckable(true);
    const bool on = Settings().RouterPort();
    RouterPort1->setChecked(on);
    // Before any waiting starts ("/w" comes later), so that off never reaches the router.
    table_.Door().SetEnabled(on);
    connect(RouterPort1, &QAction::toggled, this, [this](bool checked) {
        table_.Door().SetEnabled(checked);
        Settings().SetRouterPort(checked);
    });
}

}  // namespace tolvan
