/*
 * Builds the journal's window over a model it does not own: the rows, the statistics computed from
 * them and a chart of one quantity, with commands that act on the model. The window is put
 * together by a fixed list of steps, run at once or queued for later, in which later steps use the
 * widgets made by earlier ones. From then on changes come back through the model: a command alters
 * the rows, rowsChanged makes showStatistics refill the table, the marks and the chart, and
 * updateCommands sets which commands are enabled. columns_ and chartQuantity_ keep the chart's
 * data and choice between refills.
 */
#include "JournalWindow.h"

#include "ConfidenceText.h"
#include "FingerTarget.h"
#include "JournalCsv.h"
#include "JournalModel.h"
#include "JournalOpening.h"
#include "JournalReport.h"
#include "JournalSaving.h"
#include "StatisticsTable.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// In the order of the items of confidenceBox_: an item's index there is the index here, so
// makeCommands, its default index 1 (P95) and the bounds in confidence() must change together with
// this list.
constexpr Confidence confidences[] = {Confidence::P90, Confidence::P95, Confidence::P99};

QTableView* rowsView(JournalModel& model, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName("строки");
    view->setModel(&model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The actions added to the view in makeCommands become its context menu.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return view;
}

QTableWidget* statisticsView(QWidget* parent) {
    auto* view = new QTableWidget(parent);
    view->setObjectName("статистика");
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setWordWrap(false);
    // Tall enough for every quantity, see showStatistics.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The window first opens wide enough for every column.
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return view;
}

} // namespace

// The order matters: makeCommands adds actions to rowsView_ and items to confidenceBox_, layOut
// places what the three before it made, and followModel needs it all in place because it ends by
// filling the window. The length 5 is repeated in the header.
const std::array<void (JournalWindow::*)(), 5> JournalWindow::makingSteps = {
    &JournalWindow::makeRows, &JournalWindow::makeStatistics, &JournalWindow::makeCommands,
    &JournalWindow::layOut, &JournalWindow::followModel};

JournalWindow::JournalWindow(JournalModel& model, const NumberFormat& format, QWidget* parent)
    : JournalWindow(model, format, parent, Bare{}) {
    for (const auto step : makingSteps)
        (this->*step)();
}

// The queued steps hold a plain pointer to the window, so it must live until they have run or been
// dropped. Until then its widget pointers are null, and even updateCommands would fail.
JournalWindow* JournalWindow::inSteps(JournalModel& model, const NumberFormat& format,
                                      QWidget* parent, std::deque<std::function<void()>>& steps) {
    auto* window = new JournalWindow(model, format, parent, Bare{});
    for (const auto step : makingSteps)
        steps.push_back([window, step] { (window->*step)(); });
    return window;
}

// Qt::Window makes it a window of its own even with a parent, which still owns it. The model is
// held by reference and must outlive the window; the number format is a copy.
JournalWindow::JournalWindow(JournalModel& model, const NumberFormat& format, QWidget* parent, Bare)
    : QWidget(parent, Qt::Window), model_(model), format_(format) {
    setObjectName("журнал");
    setWindowTitle("Журнал измерений");
}

// The parts are made in the order the focus goes through them.
void JournalWindow::makeRows() {
    rowsView_ = rowsView(model_, this);
}

void JournalWindow::makeStatistics() {
    confidenceBox_ = new QComboBox(this);
    statisticsView_ = statisticsView(this);
    failuresLabel_ = new QLabel(this);
    keepingLabel_ = new QLabel(this);
}

// The commands exist before their buttons, which layOut makes from them. open_ gets no button: it
// is reached from the menu, the rows' context menu and its shortcut.
void JournalWindow::makeCommands() {
    deleteRows_ = command("&Удалить строки", "удалитьСтроки", QKeySequence::Delete);
    undo_ = command("&Отменить удаление", "отменитьУдаление", QKeySequence::Undo);
    copy_ = command("&Копировать журнал", "копироватьЖурнал");
    save_ = command("&Сохранить журнал…", "сохранитьЖурнал", QKeySequence::Save);
    open_ = command("Открыть &журнал…", "открытьЖурнал", QKeySequence::Open);
    clear_ = command("О&чистить журнал", "очиститьЖурнал");
    grossErrorsLabel_ = new QLabel(this);
    chart_ = new SeriesChart(format_, this);
    marks_ = new SuspectCellDelegate(this);
    copyChart_ = command("Копировать &график серии", "копироватьГрафикСерии", QKeySequence::Copy);

    connect(deleteRows_, &QAction::triggered, this, &JournalWindow::deleteSelectedRows);
    connect(undo_, &QAction::triggered, this, &JournalWindow::undoDeletion);
    connect(copy_, &QAction::triggered, this, &JournalWindow::copyJournal);
    connect(save_, &QAction::triggered, this, &JournalWindow::saveWithDialog);
    connect(clear_, &QAction::triggered, this, &JournalWindow::clearJournal);
    connect(open_, &QAction::triggered, this, &JournalWindow::openWithDialog);
    // Delete acts on the rows only; undo, save and open wherever the focus is in the window.
    deleteRows_->setShortcutContext(Qt::WidgetShortcut);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    rowsView_->addActions({deleteRows_, undo_, separator, copy_, open_});
    // An action's shortcut works only once the action belongs to a widget; being the window's
    // child is not enough. Added to the window, these three answer wherever the focus is in it.
    // copy_ and clear_ have no shortcut and need no place here.
    addActions({undo_, save_, open_});

    for (Confidence confidence : confidences)
        confidenceBox_->addItem(confidenceText(confidence, format_));
    confidenceBox_->setObjectName("вероятность");
    // P95. followModel has not yet connected the box, so filling it and choosing here do not start
    // showStatistics.
    confidenceBox_->setCurrentIndex(1);
}

void JournalWindow::layOut() {
    auto* confidenceLabel = new QLabel("Доверительная &вероятность P:", this);
    confidenceLabel->setBuddy(confidenceBox_);
    failuresLabel_->setObjectName("ошибкиСтатистики");
    failuresLabel_->setWordWrap(true);
    // Plain text, so that a "<" in a message is shown as it is and not taken for markup.
    failuresLabel_->setTextFormat(Qt::PlainText);
    keepingLabel_->setObjectName("сохранениеНаСлучайСбоя");
    keepingLabel_->setWordWrap(true);
    keepingLabel_->setTextFormat(Qt::PlainText);
    keepingLabel_->hide();

    statisticsBar_ = new QHBoxLayout;
    statisticsBar_->addWidget(new QLabel("Статистика по столбцам:", this));
    statisticsBar_->addStretch();
    statisticsBar_->addWidget(confidenceLabel);
    statisticsBar_->addWidget(confidenceBox_);

    buttons_ = new QHBoxLayout;
    buttons_->addWidget(buttonFor(deleteRows_));
    buttons_->addWidget(buttonFor(undo_));
    buttons_->addStretch();
    buttons_->addWidget(buttonFor(copy_));
    buttons_->addWidget(buttonFor(save_));
    buttons_->addWidget(buttonFor(clear_));

    grossErrorsLabel_->setObjectName("промахи");
    grossErrorsLabel_->setWordWrap(true);
    grossErrorsLabel_->setTextFormat(Qt::PlainText);
    rowsView_->setItemDelegate(marks_);
    connect(copyChart_, &QAction::triggered, this, &JournalWindow::copyChart);
    // Ctrl+C copies the picture only while the chart has the focus; elsewhere in the window the
    // key keeps its usual meaning.
    copyChart_->setShortcutContext(Qt::WidgetShortcut);
    chart_->addAction(copyChart_);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar());
    // The rows alone take the spare height; the statistics below have the fixed height that
    // showStatistics gives them.
    layout->addWidget(rowsView_, 1);
    layout->addLayout(statisticsBar_);
    layout->addWidget(statisticsView_);
    // The gross errors' line reads as the chart's caption: no gap between them, which keeps
    // the window short enough to open whole beside the main window on a 1440 × 900 screen.
    auto* grossErrors = new QVBoxLayout;
    grossErrors->setSpacing(0);
    grossErrors->addWidget(grossErrorsLabel_);
    grossErrors->addWidget(chart_);
    layout->addLayout(grossErrors);
    layout->addWidget(failuresLabel_);
    layout->addWidget(keepingLabel_);
    layout->addLayout(buttons_);
}

namespace {

// The widgets of a row, in their order, taken out of it.
QList<QWidget*> takeWidgets(QBoxLayout& row) {
    // takeAt hands over the layout item, which is deleted here; the widget in it stays alive with
    // its parent. Stretches have no widget and are dropped, so a row put together again from this
    // list has none.
    QList<QWidget*> widgets;
    while (QLayoutItem* item = row.takeAt(0)) {
        if (item->widget())
            widgets << item->widget();
        delete item;
    }
    return widgets;
}

} // namespace

// Works once: after the first narrowing further calls return at the test of narrow_, and a wider
// width does not bring the old layout back.
void JournalWindow::fitWidth(int width) {
    if (narrow_ || minimumSizeHint().width() <= width)
        return;
    narrow_ = true;
    // The confidence under its caption, at the width of the window.
    statisticsBar_->setDirection(QBoxLayout::TopToBottom);
    // The list is complete before the first widget goes back, so the loop does not take out what
    // it has just added.
    for (QWidget* widget : takeWidgets(*statisticsBar_))
        statisticsBar_->addWidget(widget);
    confidenceBox_->setMinimumHeight(fingerTarget::height);
    // Narrower than the statistics, which scroll sideways under their last row.
    statisticsView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Called again for the height alone: the table's fixed height must now include the scroll bar
    // switched on above.
    showStatistics();
    // The commands in two columns where they fit, else in one, read row by row in the order
    // the focus goes through them.
    const QList<QWidget*> buttons = takeWidgets(*buttons_);
    auto* grid = new QGridLayout;
    buttons_->addLayout(grid);
    for (QWidget* button : buttons)
        button->setMinimumHeight(fingerTarget::height);
    // Five buttons in two columns stand at (0,0), (0,1), (1,0), (1,1) and (2,0); in one column at
    // rows 0 to 4. If one column is still too wide, the loop ends and the buttons stay in it.
    for (const int columns : {2, 1}) {
        for (QWidget* button : buttons)
            grid->removeWidget(button);
        for (int at = 0; at < buttons.size(); ++at)
            grid->addWidget(buttons[at], at / columns, at % columns);
        // Without this the minimum width read next could still be that of the previous
        // arrangement.
        layout()->activate();
        if (minimumSizeHint().width() <= width)
            return;
    }
}

void JournalWindow::followModel() {
    connect(&model_, &JournalModel::rowsChanged, this, &JournalWindow::showStatistics);
    connect(&model_, &JournalModel::rowsChanged, this, &JournalWindow::updateCommands);
    connect(&model_, &QAbstractItemModel::rowsInserted, rowsView_, &QTableView::scrollToBottom);
    // The selection model belongs to the model set in rowsView; setting another model on the view
    // would leave this connection on the old one.
    connect(rowsView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &JournalWindow::updateCommands);
    connect(confidenceBox_, &QComboBox::currentIndexChanged, this, &JournalWindow::showStatistics);
    // The signal carries the current and the previous cell; the slot takes only its first
    // argument, the current row.
    connect(statisticsView_, &QTableWidget::currentCellChanged, this,
            &JournalWindow::chooseChartQuantity);
    // The model may already hold rows, and no signal tells of those, so the first fill is made by
    // hand.
    showStatistics();
    updateCommands();
}

Confidence JournalWindow::confidence() const {
    // A box without a current item gives -1, which the clamp turns into 0, P90; the default index
    // 1 gives P95.
    return confidences[std::clamp(confidenceBox_->currentIndex(), 0, 2)];
}

// The positions go to the model in one call, so that a single undo brings all the rows back.
// selectedRows promises no order, and remove needs none.
void JournalWindow::deleteSelectedRows() {
    QList<int> positions;
    for (const QModelIndex& index : rowsView_->selectionModel()->selectedRows())
        positions << index.row();
    model_.remove(positions);
}

void JournalWindow::undoDeletion() {
    model_.undo();
}

void JournalWindow::copyJournal() {
    reportTable::copy(journalReport::tables(model_.rows(), confidence(), format_));
    model_.markExported();
}

// The bytes for the dialog are made now, while saveTo makes its own when it is called. saveTo has
// already marked the journal as exported; marking it again here covers a save that did not go
// through it.
bool JournalWindow::saveWithDialog() {
    if (!saveJournalAs(this, suggestedPath(), csvBytes(),
                       [this](const QString& path) { return saveTo(path); }))
        return false;
    model_.markExported();
    return true;
}

// The same tables as copyJournal puts on the clipboard, at the P chosen at that moment, so the
// file and the copy agree.
QByteArray JournalWindow::csvBytes() const {
    return journalCsv::text(journalReport::tables(model_.rows(), confidence(), format_),
                            journalCsv::separator(format_));
}

bool JournalWindow::saveTo(const QString& path) {
    // save returns a reason only when it failed. The path is then not remembered and the rows
    // still count as unsaved.
    if (const auto reason = journalCsv::save(path, csvBytes())) {
        // Both texts go into one arg call: with two calls, a file named "опыт %2.csv" would have
        // its own "%2" replaced by the reason.
        QMessageBox::critical(this, windowTitle(),
                              QString("Журнал не сохранён в файл «%1»: %2.")
                                  .arg(QDir::toNativeSeparators(path), *reason));
        return false;
    }
    lastPath_ = path;
    model_.markExported();
    return true;
}

void JournalWindow::clearJournal() {
    if (model_.rows().isEmpty())
        return;
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    QString("Удалить все строки журнала (%1)? Вернуть их можно командой "
                            "«Отменить удаление» (Ctrl+Z).")
                        .arg(model_.rows().size()),
                    QMessageBox::NoButton, this);
    QPushButton* clear = box.addButton("Очистить", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("Отмена", QMessageBox::RejectRole);
    // Enter, Esc and closing the box all keep the rows; only a press of the clearing button
    // deletes them.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == clear)
        model_.clear();
}

void JournalWindow::openWithDialog() {
    // The window is passed as the parent as well as captured: the browser's picker drops its
    // answer once that parent is gone, so the captured pointer is not used after the window.
    chooseJournalFile(this, [this](const OpenedFile& file) { open(file); });
}

bool JournalWindow::openFrom(const QString& path) {
    return open(readJournalFile(path));
}

// Both ways of opening end here. Without a result from read the model is not touched. Rows added
// after the current ones leave the journal unsaved, as no file holds the two together; for a
// replacement the mark comes after add, which itself counts as a change.
bool JournalWindow::open(const OpenedFile& file) {
    const auto opened = journalOpening::read(this, model_.rows().size(), format_, file);
    if (!opened)
        return false;
    QList<JournalRow> rows;
    for (const JournalTexts& texts : opened->rows)
        rows << JournalRow::of(texts);
    // In one step that undo takes back.
    model_.add(rows, opened->instead);
    // The journal is the file's now: closing need not ask to save it.
    if (opened->instead)
        model_.markExported();
    return true;
}

// An empty text hides the line, so the same call both reports a failure and takes the report back.
void JournalWindow::showKeepingFailure(const QString& failure) {
    keepingLabel_->setText(failure);
    keepingLabel_->setVisible(!failure.isEmpty());
}

// The journal's file commands in the window's menu, where a student looks for opening a file.
QMenuBar* JournalWindow::menuBar() {
    auto* bar = new QMenuBar(this);
    QMenu* menu = bar->addMenu("&Журнал");
    menu->setObjectName("меню");
    menu->addActions({open_, save_, copy_});
    menu->addSeparator();
    menu->addAction(clear_);
    return bar;
}

// "&" in a caption marks the key that chooses the command. An empty shortcut leaves the action
// without one.
QAction* JournalWindow::command(const char* caption, const char* name, QKeySequence shortcut) {
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcut(shortcut);
    return action;
}

// The button follows its action: a click triggers it, and enabling or disabling the action does
// the same to the button, so updateCommands deals with actions only. The two share an object name,
// so a search by name must give the type too.
QPushButton* JournalWindow::buttonFor(QAction* action) {
    auto* button = new QPushButton(action->text(), this);
    button->setObjectName(action->objectName());
    button->setAutoDefault(false);
    button->setEnabled(action->isEnabled());
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    return button;
}

QString JournalWindow::suggestedPath() const {
    // Only a successful saveTo sets lastPath_. Opening a file does not, so the next save does not
    // propose the opened file's name.
    if (!lastPath_.isEmpty())
        return lastPath_;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath("Журнал измерений.csv");
}

// Runs after each change of the rows or of P and rebuilds everything from the model. Row i of the
// table stands for columns_[i], which chooseChartQuantity relies on.
void JournalWindow::showStatistics() {
    const StatisticsTable statistics(model_.rows(), confidence(), format_);
    const reportTable::Table& table = statistics.table();
    // Also takes away the current cell, which reaches chooseChartQuantity as row -1 and is ignored
    // there, so chartQuantity_ survives the refill.
    statisticsView_->clear();
    statisticsView_->setColumnCount(static_cast<int>(table.header.size()));
    statisticsView_->setRowCount(static_cast<int>(table.rows.size()));
    statisticsView_->setHorizontalHeaderLabels(table.header);
    for (int row = 0; row < table.rows.size(); ++row)
        for (int column = 0; column < table.rows[row].size(); ++column) {
            auto* item = new QTableWidgetItem(table.rows[row][column]);
            // The figures right-aligned as numbers are; the symbol and the result line not.
            const bool figure = column > 0 && column + 1 < table.rows[row].size();
            item->setTextAlignment(figure ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
            // The table owns the item from here on and deletes it at the next clear.
            statisticsView_->setItem(row, column, item);
        }
    // Room for a long result line from the start, so that the columns keep their places as
    // the rows come.
    statisticsView_->resizeColumnsToContents();
    const int last = statisticsView_->columnCount() - 1;
    const int longLine =
        fontMetrics().horizontalAdvance("A(t+T) = (0,000 ± 0,000)·10⁻¹⁰, P = 0,95, n = 10");
    statisticsView_->setColumnWidth(last, std::max(statisticsView_->columnWidth(last), longLine));
    // Every quantity in sight, without a scroll bar of its own.
    int height = statisticsView_->horizontalHeader()->sizeHint().height() +
                 2 * statisticsView_->frameWidth();
    // With a header of 24 pixels, a frame of 1 and nine rows of 24, the height is 24 + 2 + 216 =
    // 242; a scroll bar of 14 makes it 256.
    for (int row = 0; row < statisticsView_->rowCount(); ++row)
        height += statisticsView_->rowHeight(row);
    if (statisticsView_->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        height += statisticsView_->horizontalScrollBar()->sizeHint().height();
    statisticsView_->setFixedHeight(height);

    failuresLabel_->setText(statistics.failures().join('\n'));
    failuresLabel_->setVisible(!statistics.failures().isEmpty());

    // Refilled before setCurrentCell below, whose signal leads to chooseChartQuantity and so to
    // these columns.
    columns_.clear();
    for (const StatisticsTable::Column& column : statistics.columns())
        columns_ << ChartColumn{column, statistics.grossError(column)};
    QList<QPoint> suspects;
    int drawn = 0;
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        // x is the quantity's position among the columns, y the value's position in its series:
        // the third value of the quantity at 5 gives (5, 2).
        if (const auto& suspect = columns_[i].column.suspect)
            suspects << QPoint(int(i), int(suspect->index));
        if (columns_[i].column.quantity == chartQuantity_)
            drawn = int(i);
    }
    marks_->setCells(suspects);
    // When only P has changed, the model gives the view no reason to repaint, and the old marks
    // would stay on the screen.
    rowsView_->viewport()->update();
    const QStringList grossErrors = statistics.grossErrors();
    // A line that wraps keeps each "T = 9,1" and "P = 0,95" whole.
    grossErrorsLabel_->setText(grossErrors.join('\n').replace(" = ", "\u00A0=\u00A0"));
    grossErrorsLabel_->setVisible(!grossErrors.isEmpty());
    // The quantity drawn stays chosen as the table is filled anew.
    statisticsView_->setCurrentCell(drawn, 0);
    showChart();
}

void JournalWindow::chooseChartQuantity(int statisticsRow) {
    if (statisticsRow < 0 || statisticsRow >= columns_.size())
        return;
    chartQuantity_ = columns_[statisticsRow].column.quantity;
    showChart();
}

// Draws from columns_ without computing anew. If no column has the chosen quantity, the chart
// keeps its last series.
void JournalWindow::showChart() {
    for (const auto& [column, grossError] : columns_) {
        if (column.quantity != chartQuantity_)
            continue;
        SeriesChart::Series series;
        series.symbol = column.symbol;
        series.values = column.values;
        // What the statistics lack stays empty in the series: a mean without a spread gives a line
        // without a band.
        if (column.statistics) {
            series.mean = column.statistics->mean;
            if (column.statistics->spread)
                series.halfWidth = column.statistics->spread->halfWidth;
        }
        if (column.suspect)
            series.suspect = column.suspect->index;
        series.description = column.summary;
        if (!grossError.isEmpty())
            series.description += "; " + grossError;
        chart_->setSeries(series);
    }
}

void JournalWindow::copyChart() {
    QGuiApplication::clipboard()->setImage(chart_->picture());
}

// Follows the rows and the selection. The undo state needs no signal of its own, as rowsChanged
// also comes when undo becomes possible or impossible. open_ is left alone, since a file can be
// read into an empty journal too.
void JournalWindow::updateCommands() {
    const bool hasRows = !model_.rows().isEmpty();
    deleteRows_->setEnabled(rowsView_->selectionModel()->hasSelection());
    undo_->setEnabled(model_.canUndo());
    copy_->setEnabled(hasRows);
    save_->setEnabled(hasRows);
    clear_->setEnabled(hasRows);
}
