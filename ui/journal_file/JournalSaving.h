#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// Where "Сохранить журнал…" puts the CSV. The desktop asks for a file in a dialog starting
// at `suggestedPath` and writes it with `writeFile`, which reports its own failure; the
// browser, which has no files to choose, hands `bytes` over as the download
// "Журнал измерений.csv". True once the journal is saved.
bool saveJournalAs(QWidget* parent, const QString& suggestedPath, const QByteArray& bytes,
                   const std::function<bool(const QString&)>& writeFile);
