// 選項 → 視窗大小: 100, 125, 150 or 200 %, kept in the settings. The size in
// effect is the one the program started with; a new one comes with a restart,
// offered at once when no link and no game would be cut. The new copy is
// started by main once this one has ended, so that it finds the held game's
// file, port 2003 and the router free.
#pragma once

#include <QObject>
#include <QStringList>
#include <optional>

class QMenu;
class QWidget;

namespace tolvan {

class Table;

class WindowSizeMenu : public QObject {
    Q_OBJECT
  public:
    // `arguments` are the program's own, without its name.
    WindowSizeMenu(Table& table, QWidget* window, QStringList arguments);

    void AddTo(QMenu* options);
    // Keeps the size and offers a restart to apply it.
    void Choose(int percent);
    // The arguments of the copy to start once this one has ended, when the
    // player chose a restart.
    const std::optional<QStringList>& RestartArguments() const { return restartArguments_; }

  signals:
    void statusReported(const QString& text);

  private:
    Table& table_;
    QWidget* window_;  // the parent of its boxes
    QStringList arguments_;
    std::optional<QStringList> restartArguments_;
};

}  // namespace tolvan
