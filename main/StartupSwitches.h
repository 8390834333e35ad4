// The command-line switches: "/w" waits for a caller; "/j ADDRESS" connects
// to one after a pause that gives a copy started together with it time to
// start listening; a record's file name (FILE.pgn, as the desktop passes a
// record opened from it) opens the record to step through.
#pragma once

#include <QObject>
#include <QStringList>

namespace tolvan {

class ConnectionPanel;
class GameReview;

class StartupSwitches : public QObject {
    Q_OBJECT
  public:
    // `arguments` are the program's own, without its name.
    StartupSwitches(QStringList arguments, int joinPauseMs, ConnectionPanel& connection,
                    GameReview& review, QObject* parent);

    void Handle();
    // The "/j" wait is over (or there was none): the window may be shown.
    bool Done() const { return done_; }

  signals:
    void finished();

  private:
    void FinishJoin();

    QStringList arguments_;
    int joinPauseMs_;
    ConnectionPanel& connection_;
    GameReview& review_;
    bool done_ = true;
};

}  // namespace tolvan
