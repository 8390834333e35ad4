#include "engine/EngineProgram.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace tolvan {
namespace {

EngineProgramLookup Fault(EngineProgramLookup lookup, EngineFailure fault, QString detail = {}) {
    lookup.fault = fault;
    lookup.detail = std::move(detail);
    return lookup;
}

}  // namespace

EngineProgramLookup LookUpEngineProgram(const QString& program) {
    EngineProgramLookup lookup;
    lookup.named = program.isEmpty() ? QString::fromLatin1(kDefaultEngineProgram) : program;
    if (!lookup.named.contains(u'/')) {
        lookup.path = QStandardPaths::findExecutable(lookup.named);
        if (lookup.path.isEmpty()) {
            lookup.path = QStandardPaths::findExecutable(
                lookup.named, {QStringLiteral("/usr/games"), QStringLiteral("/usr/local/games")});
        }
        return lookup.path.isEmpty() ? Fault(lookup, EngineFailure::NotFound) : lookup;
    }
    const QFileInfo file(lookup.named);
    if (!file.exists()) return Fault(lookup, EngineFailure::NotFound);
    if (file.isDir()) return Fault(lookup, EngineFailure::IsFolder);
    if (!file.isFile())
        return Fault(lookup, EngineFailure::NotExecutable,
                     QCoreApplication::translate("EngineProgram", "不是一般檔案"));
    if (!file.isExecutable()) {
        return Fault(
            lookup, EngineFailure::NotExecutable,
            QCoreApplication::translate("EngineProgram", "沒有執行權限，可用 chmod +x 加上"));
    }
    lookup.path = file.absoluteFilePath();
    return lookup;
}

QString EngineProgramProblem(const QString& program) {
    const EngineProgramLookup lookup = LookUpEngineProgram(program);
    return lookup.fault ? EngineFailureText(*lookup.fault, lookup.named, lookup.detail) : QString();
}

}  // namespace tolvan
