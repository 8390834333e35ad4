// The window's title names who the player sits with and the record opened,
// so that two windows side by side (or a task bar) tell them apart.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace tolvan {

class WindowTitle : public QObject {
    Q_OBJECT
  public:
    explicit WindowTitle(QWidget* window);

    // Empty when nobody sits opposite.
    void SetOpponent(const QString& opponent);
    // Empty when no record is open.
    void SetRecord(const QString& record);

  private:
    void Show();

    QWidget* window_;
    QString opponent_;
    QString record_;
};

}  // namespace tolvan
