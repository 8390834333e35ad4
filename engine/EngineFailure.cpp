#include "engine/EngineFailure.h"

#include <QCoreApplication>

namespace tolvan {
namespace {

QString WithDetail(QString text, const QString& detail) {
    if (!detail.isEmpty())
        text += QCoreApplication::translate("EngineFailure", "（%1）").arg(detail);
    return text + QCoreApplication::translate("EngineFailure", "。");
}

}  // namespace

QString EngineFailureText(EngineFailure failure, const QString& program, const QString& detail) {
    switch (failure) {
        case EngineFailure::NotFound:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "找不到電腦棋手程式 %1。請先安裝：%2，或在設定中以 Engine= "
                       "指定另一個 UCI 象棋引擎。")
                .arg(program, QLatin1String(kInstallEngineCommand));
        case EngineFailure::IsFolder:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "電腦棋手程式 %1 是一個資料夾，不是程式。請在設定中以 Engine= "
                       "指定引擎程式檔案的路徑。")
                .arg(program);
        case EngineFailure::NotExecutable:
            return WithDetail(
                QCoreApplication::translate("EngineFailure", "電腦棋手程式 %1 不能執行")
                    .arg(program),
                detail);
        case EngineFailure::FailedToStart:
            return WithDetail(
                QCoreApplication::translate("EngineFailure", "無法啟動電腦棋手程式 %1")
                    .arg(program),
                detail);
        case EngineFailure::Crashed:
            return WithDetail(
                QCoreApplication::translate("EngineFailure", "電腦棋手程式 %1 意外結束")
                    .arg(program),
                detail);
        case EngineFailure::Hung:
            return WithDetail(
                QCoreApplication::translate("EngineFailure", "電腦棋手程式 %1 沒有回應")
                    .arg(program),
                detail);
        case EngineFailure::Garbage:
            return WithDetail(
                QCoreApplication::translate("EngineFailure", "電腦棋手程式 %1 送出無法理解的資料")
                    .arg(program),
                detail);
        case EngineFailure::IllegalMove:
            return WithDetail(
                QCoreApplication::translate("EngineFailure", "電腦棋手程式 %1 走了不合規則的一步")
                    .arg(program),
                detail);
    }
    return {};
}

}  // namespace tolvan
