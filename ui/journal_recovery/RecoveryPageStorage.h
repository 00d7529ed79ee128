#pragma once

#include "RecoveryStore.h"

#include <QSet>
#include <QString>

// The recovery texts in the browser's localStorage, shared by the pages of the site's
// origin: each page writes "damped-oscillations/journal-<start time>-<random>.recovery"
// and holds the Web Lock of that name from its start until the browser ends the page (a
// reload, a tab closed, a crash). A text whose lock no page holds is left behind; taking
// its lock reserves it, so that two pages starting together do not both offer it. Without
// Web Locks (a page not served over HTTPS) or without localStorage, nothing is kept.
class RecoveryPageStorage : public RecoveryStore {
public:
    RecoveryPageStorage();

    std::optional<QString> save(const QByteArray& text) override;
    void discard() override;
    QList<Left> leftBehind() override;
    void remove(const QString& key) override;
    QString setAside(const QString& key) override;

private:
    QString ownKey_;
    // The keys left behind whose locks this page holds until each is removed or set aside.
    QSet<QString> reserved_;
};
