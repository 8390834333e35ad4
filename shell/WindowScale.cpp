#include "shell/WindowScale.h"

#include <QByteArray>
#include <QString>

#include "shell/Settings.h"

namespace tolvan {

int ApplyWindowScale() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return 0;
    const int percent = Settings().WindowScale();
    if (percent != 100) qputenv("QT_SCALE_FACTOR", QByteArray::number(percent / 100.0));
    return percent;
}

void UndoWindowScale(int applied) {
    if (applied != 0) qunsetenv("QT_SCALE_FACTOR");
}

}  // namespace tolvan
