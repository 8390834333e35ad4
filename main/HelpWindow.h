// The help page in a window of the program's own: a text browser over the
// page kept with the program's data, opened at the section a menu item asks
// for. One window serves every item and stays open beside the board.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QUrl;

namespace tolvan {

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // `page` is the file read when the window is first shown; `owner` is the
    // main window, which the help window closes with.
    HelpWindow(const QString& page, QWidget* owner);

    // Shows the window in front at the heading with the anchor `section`
    // (the top when it is empty). A page that could not be read is tried
    // again, so a page put back is found without a restart.
    void ShowSection(const QString& section);

    QTextBrowser* Browser = nullptr;

  private:
    void PlaceBesideOwner();
    void Load();
    void FollowLink(const QUrl& link);

    QString page_;
    bool loaded_ = false;
    bool placed_ = false;
};

}  // namespace tolvan
