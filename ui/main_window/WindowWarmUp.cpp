#include "WindowWarmUp.h"

#include "AboutWindow.h"
#include "JournalModel.h"
#include "JournalRow.h"
#include "JournalWindow.h"
#include "SeriesChart.h"
#include "StatisticsTable.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// After the main window's first paint, time for the page to show it before the first step.
constexpr int startDelayMs = 200;
// A zero timer would run in the same task of the page as the step before.
constexpr int stepDelayMs = 1;

void drawIntoImage(QWidget* widget, qreal ratio) {
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget->render(&image);
}

// A row of a Calculate, so that the journal's tables, statistics and chart have figures to
// lay out and draw: the nine fields' texts, the period given.
JournalRow sampleRow(const NumberFormat& format, const char* period) {
    const QStringList texts =
        QString("3|6|1|0#4|0#1|%1|-0#916290731874155|-0#152715121979026|0#223225414413725")
            .arg(QString::fromLatin1(period))
            .replace('#', QString::fromStdString(format.decimalSeparator))
            .split('|');
    JournalRow row;
    std::copy(texts.begin(), texts.end(), row.texts.begin());
    return row;
}

} // namespace

WindowWarmUp::WindowWarmUp(QWidget& owner, const NumberFormat& format)
    : owner_(owner), format_(format) {
    owner_.installEventFilter(this);
}

WindowWarmUp::~WindowWarmUp() = default;

bool WindowWarmUp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &owner_ && event->type() == QEvent::Paint) {
        owner_.removeEventFilter(this);
        QTimer::singleShot(startDelayMs, this, &WindowWarmUp::start);
    }
    return false;
}

void WindowWarmUp::start() {
    steps_ = {
        [this] {
            about_ = std::make_unique<AboutWindow>(&owner_);
            addDrawingOf(about_.get());
        },
        [this] { about_.reset(); },
        // The journal's window made at once would take longer than a step: first the
        // kinds of widget it is made of, each on its own.
        [this] {
            // Hidden children of the main window, as addDrawingOf explains.
            parts_ = std::make_unique<QWidget>(&owner_);
            auto* rows = new JournalModel(parts_.get());
            rows->append(sampleRow(format_, "6"));
            rows->append(sampleRow(format_, "5#9"));
            auto* view = new QTableView(parts_.get());
            view->setModel(rows);
            view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
            view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        },
        [this] { parts_->findChild<QTableView*>()->adjustSize(); },
        [this] { drawIntoImage(parts_->findChild<QTableView*>(), owner_.devicePixelRatioF()); },
        [this] {
            auto* table = new QTableWidget(3, 3, parts_.get());
            table->setHorizontalHeaderLabels({"T", "λ", "β"});
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    table->setItem(row, column, new QTableWidgetItem("-0,916290731874155"));
            table->resizeColumnsToContents();
            table->setCurrentCell(1, 0);
            table->adjustSize();
        },
        [this] { drawIntoImage(parts_->findChild<QTableWidget*>(), owner_.devicePixelRatioF()); },
        [this] {
            auto* box = new QComboBox(parts_.get());
            box->addItem("0,95");
            auto* bar = new QMenuBar(parts_.get());
            bar->addMenu("&Журнал");
            auto* button = new QPushButton("Сохранить", parts_.get());
            for (QWidget* part : std::initializer_list<QWidget*>{box, bar, button}) {
                part->adjustSize();
                drawIntoImage(part, owner_.devicePixelRatioF());
            }
        },
        [this] {
            auto* layout = new QVBoxLayout(parts_.get());
            for (QKeySequence::StandardKey key :
                 {QKeySequence::Delete, QKeySequence::Undo, QKeySequence::Save, QKeySequence::Open,
                  QKeySequence::Copy}) {
                auto* action = new QAction("&Сохранить журнал…", parts_.get());
                action->setShortcut(key);
                parts_->addAction(action);
            }
            layout->addLayout(new QHBoxLayout);
            parts_->adjustSize();
        },
        [this] { parts_.reset(); },
        [this] {
            const QList<JournalRow> rows{sampleRow(format_, "6"), sampleRow(format_, "5#9")};
            StatisticsTable(rows, Confidence::P95, format_);
        },
        [this] {
            SeriesChart chart(format_);
            chart.setSeries({"T", {6, 5.9}, 5.95, 0.6, 1, "x̄ = 5,95"});
            chart.adjustSize();
            drawIntoImage(&chart, owner_.devicePixelRatioF());
            QLabel label("Доверительная вероятность P: 0,95");
            label.setWordWrap(true);
            label.adjustSize();
            drawIntoImage(&label, owner_.devicePixelRatioF());
        },
        // Then the window, empty, and its rows added one a step.
        [this] {
            journalModel_ = std::make_unique<JournalModel>();
            journal_ = std::make_unique<JournalWindow>(*journalModel_, format_, &owner_);
        },
        [this] { journalModel_->append(sampleRow(format_, "6")); },
        [this] { journalModel_->append(sampleRow(format_, "5#9")); },
        [this] {
            // As the journal is placed at its first opening.
            journal_->adjustSize();
            addDrawingOf(journal_.get());
        },
        [this] {
            journal_.reset();
            journalModel_.reset();
        },
    };
    runNext();
}

// The window's items, each drawn in a step of its own, before the steps that follow.
void WindowWarmUp::addDrawingOf(QWidget* window) {
    // Drawn as a hidden part of the active main window, its items take the active window's
    // state and colours, as they are drawn once the user opens the window: the style keeps
    // the pictures of each state apart.
    window->setWindowFlags(Qt::Widget);
    const qreal ratio = owner_.devicePixelRatioF();
    auto at = steps_.begin();
    for (QWidget* item : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        at = std::next(steps_.insert(at, [item, ratio] { drawIntoImage(item, ratio); }));
}

void WindowWarmUp::runNext() {
    if (steps_.empty())
        return;
    const std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
    if (!steps_.empty())
        QTimer::singleShot(stepDelayMs, this, &WindowWarmUp::runNext);
}
