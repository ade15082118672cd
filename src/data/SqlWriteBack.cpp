/*
 * Turns write-back SQL lines into a prepared query whose named parameters are checked against the
 * read result's columns, then binds the current row and runs it. Prepare must come first: Execute
 * does nothing until a Prepare succeeds, and a failing Prepare leaves no query.
 */
#include "data/SqlWriteBack.h"

#include "data/SqlResult.h"
#include "platform/KelvoraError.h"

#include <QRegularExpression>
#include <QSqlError>

QStringList TSqlWriteBack::ParamNames(const QStringList& lines) {
    QString joined;
    for (const QString& line : lines)
        joined += u' ' + line;
    // A name is the letters, digits and underscores after a colon, e.g. "SET a=:qty WHERE id=:id"
    // gives qty, id.
    static const QRegularExpression param(QStringLiteral(":([A-Za-z0-9_]+)"));
    QStringList names;
    for (auto it = param.globalMatch(joined); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

void TSqlWriteBack::Prepare(QSqlDatabase& db, const QStringList& lines, const TSqlResult& result,
                            const std::function<QString(const QString&)>& notExist) {
    FWriteParas.clear();
    FQuery.reset();
    for (const QString& name : ParamNames(lines)) {
        if (result.ColumnIndex(name) < 0)
            throw EKelvoraError(notExist(name));
        FWriteParas << name;
    }
    QSqlQuery query(db);
    if (!query.prepare(lines.join(u'\n')))
        throw EKelvoraError(query.lastError().text());
    FQuery = std::move(query);
}

void TSqlWriteBack::Execute(const TSqlResult& result, bool asText) {
    if (!FQuery)
        return;
    for (const QString& name : FWriteParas) {
        // The value comes from whichever row is current when Execute is called.
        const QVariant value = result.Value(result.RecNo(), result.ColumnIndex(name));
        FQuery->bindValue(u':' + name, asText ? QVariant(TSqlResult::AsText(value)) : value);
    }
    if (!FQuery->exec())
        throw EKelvoraError(FQuery->lastError().text());
}
