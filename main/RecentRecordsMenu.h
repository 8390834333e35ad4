// 檔案 → 最近的棋譜: the records last opened or saved, the newest first, kept
// in the settings so that they are there after a restart. Picking one opens
// it as 開啟棋譜 does; one that is gone leaves the list with a word why.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace tolvan {

class GameReview;

// `path` first, any older mention of it gone, at most `kept` paths.
QStringList WithRecentRecord(QStringList paths, const QString& path, int kept);

class RecentRecordsMenu : public QObject {
    Q_OBJECT
  public:
    RecentRecordsMenu(QMenu* file, GameReview& review, QWidget* window);

    QMenu* Menu = nullptr;  // objectName "RecentRecords1"

  private:
    void Remember(const QString& path);
    void Pick(const QString& path);
    void Show(const QStringList& paths);

    GameReview& review_;
    QWidget* window_;
};

}  // namespace tolvan
