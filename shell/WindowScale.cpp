#include "shell/WindowScale.h"

#include <QByteArray>
#include <QString>
#include <algorithm>

#include "shell/Settings.h"

namespace tolvan {
namespace {

const QString kScaleSetting = QStringLiteral("WindowScale");

}  // namespace

int ReadWindowScale() {
    bool number = false;
    const int percent = ReadSetting(kSettingsKey, kScaleSetting).trimmed().toInt(&number);
    if (!number ||
        std::find(kWindowScales.begin(), kWindowScales.end(), percent) == kWindowScales.end())
        return 100;
    return percent;
}

bool WriteWindowScale(int percent) {
    return WriteSetting(kSettingsKey, kScaleSetting, QString::number(percent));
}

int ApplyWindowScale() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return 0;
    const int percent = ReadWindowScale();
    if (percent != 100) qputenv("QT_SCALE_FACTOR", QByteArray::number(percent / 100.0));
    return percent;
}

void UndoWindowScale(int applied) {
    if (applied != 0) qunsetenv("QT_SCALE_FACTOR");
}

}  // namespace tolvan
