#include "HelpWindow.h"
#include "MainWindow.h"
#include "WindowTestSupport.h"

#include <QtTest>

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QVERIFY(true); }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
