/*
 * Joins the file source, the trace finding, the view and the measurements in one window. An opened
 * file is told apart by its bytes and becomes a scene, either a picture with a map or a column of
 * numbers, which is handed to the view. The view then owns the only current scene: to change it,
 * the code here copies it, edits the copy and sets it back. `refreshResults` reads that scene
 * after every change and rebuilds the pair list, the measurements, the texts and the state of the
 * transfer buttons. The transfers use what it last measured.
 */
#include "OscillogramWindow.h"

#include "ComputationError.h"
#include "NumberText.h"
#include "OscillogramResultsText.h"
#include "OscillogramView.h"
#include "PictureDecoding.h"
#include "ScopeFileRefusalText.h"
#include "TraceFinder.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

struct UnitChoice {
    const char* caption;
    ScaleUnit unit;
};
// The unit box is filled in this order and `applyScale` uses its index here, so the two must stay
// in step.
const std::array<UnitChoice, 3> unitChoices{{
    {"дел.", ScaleUnit::Division},
    {"см", ScaleUnit::Centimetre},
    {"м", ScaleUnit::Metre},
}};

QString unitCaption(ScaleUnit unit) {
    for (const UnitChoice& choice : unitChoices)
        if (choice.unit == unit)
            return QString::fromUtf8(choice.caption);
    return {};
}

const QString windowCaption = "Осциллограмма";

const QString editingHint =
    "Метки можно перетаскивать вдоль кривой, нулевую линию — вверх и вниз; двойной щелчок "
    "добавляет метку, Delete удаляет выбранную.";

// Points into the image's own buffer, so the image must outlive the view and stay unchanged. The
// layout is fixed as RGB whatever the image holds, hence the conversion in `showPicture`. The row
// length is passed separately because Qt pads rows to four bytes: 5 pixels take 15 bytes but
// occupy 16.
PictureView viewOf(const QImage& picture) {
    return {{picture.constBits(), static_cast<std::size_t>(picture.sizeInBytes())},
            static_cast<std::size_t>(picture.width()),
            static_cast<std::size_t>(picture.height()),
            static_cast<std::size_t>(picture.bytesPerLine()),
            PictureView::Layout::Rgb};
}

// The trace on the scene's picture in its map's units, with its extremes and zero line.
void followTrace(OscillogramScene& scene) {
    // Needs a map in the scene. The order matters: the extremes come from the trace, and the zero
    // line from both.
    scene.trace = findTrace(viewOf(scene.picture), *scene.map);
    scene.extremes = findExtremes(scene.trace);
    scene.zeroLine = zeroLineOf(scene.extremes, scene.trace);
}

std::size_t maximaOf(const std::vector<Extreme>& extremes) {
    return static_cast<std::size_t>(std::count_if(extremes.begin(), extremes.end(),
                                                  [](const Extreme& e) { return e.maximum; }));
}

} // namespace

OscillogramWindow::OscillogramWindow(const NumberFormat& format, OscillogramTargets targets,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), format_(format), targets_(std::move(targets)),
      openButton_(new QPushButton("&Открыть…", this)),
      scaleButton_(new QPushButton("&Масштаб по двум точкам", this)),
      distance_(new QLineEdit(this)), unitBox_(new QComboBox(this)), column_(new QComboBox(this)),
      status_(new QLabel(this)), view_(new OscillogramView(this)), pair_(new QComboBox(this)),
      results_(new QLabel(this)), toCalculation_(new QPushButton("Перенести в &расчёт", this)),
      toJournal_(new QPushButton("Перенести все &периоды в журнал", this)) {
    setObjectName("осциллограмма");
    setWindowTitle(windowCaption);
    openButton_->setObjectName("открыть");
    scaleButton_->setObjectName("масштаб");
    scaleButton_->setCheckable(true);
    scaleButton_->setEnabled(false);
    scaleButton_->setToolTip("Щёлкните две точки снимка на известном расстоянии друг от друга; "
                             "расстояние и его единица — в полях справа.");
    distance_->setObjectName("расстояние");
    distance_->setPlaceholderText("расстояние");
    distance_->setMaximumWidth(100);
    unitBox_->setObjectName("единица");
    for (const UnitChoice& choice : unitChoices)
        unitBox_->addItem(QString::fromUtf8(choice.caption));
    column_->setObjectName("канал");
    column_->setVisible(false);
    status_->setObjectName("состояние");
    status_->setWordWrap(true);
    // Two lines whatever the text: the picture below does not jump as it changes.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 2 + 4);
    status_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    status_->setText("Откройте снимок экрана осциллографа (PNG или JPEG) или файл осциллографа "
                     "(CSV или TSV).");
    pair_->setObjectName("пара");
    // One pair is there from the start, so the box has a current index even before anything is
    // measured.
    pair_->addItem("1");
    results_->setObjectName("результаты");
    results_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    results_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    results_->setMinimumHeight(results_->fontMetrics().lineSpacing() * 9);
    toCalculation_->setObjectName("перенестиВРасчёт");
    toJournal_->setObjectName("перенестиВЖурнал");
    toCalculation_->setEnabled(false);
    toJournal_->setEnabled(false);

    auto* tools = new QHBoxLayout;
    tools->addWidget(openButton_);
    tools->addWidget(scaleButton_);
    tools->addWidget(distance_);
    tools->addWidget(unitBox_);
    tools->addWidget(column_);
    tools->addStretch();

    auto* pairRow = new QHBoxLayout;
    auto* pairLabel = new QLabel("П&ара максимумов:", this);
    pairLabel->setBuddy(pair_);
    pairRow->addWidget(pairLabel);
    pairRow->addWidget(pair_);
    pairRow->addStretch();
    auto* transfers = new QVBoxLayout;
    transfers->addLayout(pairRow);
    transfers->addWidget(toCalculation_);
    transfers->addWidget(toJournal_);
    transfers->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(results_, 1);
    bottom->addLayout(transfers);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(status_);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);

    // The connections come after the boxes are filled, because adding the first item changes the
    // current index and would already call the slots.
    connect(openButton_, &QPushButton::clicked, this, &OscillogramWindow::choose);
    // `toggled` also fires when the code unchecks the button, so `setChecked(false)` anywhere is
    // enough to end the picking in the view.
    connect(scaleButton_, &QPushButton::toggled, this, &OscillogramWindow::pickScale);
    connect(view_, &OscillogramView::scalePointPicked, this, &OscillogramWindow::scalePointPicked);
    connect(distance_, &QLineEdit::editingFinished, this, &OscillogramWindow::applyScale);
    connect(unitBox_, &QComboBox::currentIndexChanged, this, &OscillogramWindow::applyScale);
    // `activated` comes only from the user, so filling the box in `showScopeFile` does not show a
    // column for every item added.
    connect(column_, &QComboBox::activated, this, &OscillogramWindow::showColumn);
    connect(view_, &OscillogramView::edited, this, &OscillogramWindow::refreshResults);
    // The reason stays in the status line until the next `refreshResults` writes the hint over it.
    connect(view_, &OscillogramView::refused, status_, &QLabel::setText);
    connect(pair_, &QComboBox::currentIndexChanged, this, &OscillogramWindow::refreshResults);
    connect(toCalculation_, &QPushButton::clicked, this, &OscillogramWindow::transferToCalculation);
    connect(toJournal_, &QPushButton::clicked, this, &OscillogramWindow::transferToJournal);
    resize(960, 760);
}

void OscillogramWindow::choose() {
    // On the desktop this runs before `choose` returns; in the browser it runs later, and only if
    // the window still exists.
    chooseOscillogramFile(this, [this](const OscillogramFile& file) { open(file); });
}

void OscillogramWindow::refuse(const QString& text) {
    QMessageBox::critical(this, windowCaption, text);
}

// Every refusal returns before anything is changed, so the oscillogram already shown stays as it
// was.
void OscillogramWindow::open(const OscillogramFile& file) {
    if (file.failure) {
        refuse(QString("Файл «%1» не открыт: %2.").arg(file.name, *file.failure));
        return;
    }
    // The source reads at most one byte over the limit. A file of exactly 67108864 bytes is
    // opened; any larger one arrives with 67108865 and is refused.
    if (file.bytes.size() > maxOscillogramFileBytes) {
        refuse(QString("Файл «%1» не открыт: он больше %2 МБ.")
                   .arg(file.name)
                   .arg(maxOscillogramFileBytes / (1024 * 1024)));
        return;
    }
    // The decision rests on the content and not on the extension, so a picture with a misleading
    // name is still recognised. What is not a picture is tried as a scope's file.
    if (isPicture(file.bytes)) {
        decodePicture(file.bytes, this,
                      [this, name = file.name](const QImage& picture, const QString& failure) {
                          if (picture.isNull())
                              refuse(QString("Снимок «%1» не открыт: %2.").arg(name, failure));
                          else
                              showPicture(name, picture);
                      });
        return;
    }
    ScopeFileReading reading = readScopeFile(
        std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())));
    if (reading.refusal) {
        refuse(QString("Файл «%1» не открыт как осциллограмма: %2. Это не снимок PNG или JPEG, "
                       "а как файл осциллографа он не читается.")
                   .arg(file.name, scopeFileRefusalText(*reading.refusal)));
        return;
    }
    showScopeFile(file.name, std::move(reading.file));
}

void OscillogramWindow::showPicture(const QString& name, QImage picture) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The file shown named in the title, as a student with several photos tells them apart.
    setWindowTitle(QString("%1 — %2").arg(windowCaption, name));
    // `refreshResults` takes a present `scopeFile_` as the sign that x is a time, so it must not
    // survive into a picture.
    scopeFile_.reset();
    column_->setVisible(false);
    scaleButton_->setEnabled(true);
    scaleButton_->setChecked(false);
    OscillogramScene scene;
    // The search functions read the pixels through `viewOf`, which expects three bytes a pixel in
    // this order.
    scene.picture = picture.convertToFormat(QImage::Format_RGB888);
    scene.graticule = findGraticule(viewOf(scene.picture));
    if (scene.graticule) {
        scene.map = scene.graticule->map;
        followTrace(scene);
        unit_ = unitCaption(ScaleUnit::Division);
        hint_ = QString("Сетка найдена: %1 × %2 делений, измерения — в делениях. ")
                    .arg(scene.graticule->columns)
                    .arg(scene.graticule->rows);
        if (scene.trace.samples.empty())
            hint_ += "Кривая не найдена. ";
    } else {
        // Without a graticule the scene gets no map and no trace; the view shows the bare picture
        // until `applyScale` supplies a scale.
        unit_.clear();
        hint_ = "Сетка не найдена: нажмите «Масштаб по двум точкам», введите расстояние между "
                "ними и щёлкните две точки снимка. ";
    }
    view_->setScene(std::move(scene));
    QApplication::restoreOverrideCursor();
    // Must follow `setScene`, since the results are computed from the view's scene and from the
    // unit and hint set above.
    refreshResults();
}

void OscillogramWindow::showScopeFile(const QString& name, ScopeFile file) {
    setWindowTitle(QString("%1 — %2").arg(windowCaption, name));
    // Ends a picking still in progress: the points belong to a picture, and a file has none.
    scaleButton_->setChecked(false);
    scaleButton_->setEnabled(false);
    column_->clear();
    for (std::size_t i = 0; i < file.columns.size(); ++i) {
        // There may be fewer names than columns, and a name may be blank; such a column is called
        // by its number from one, so the second becomes «Канал 2».
        const QString columnName = i < file.columnNames.size()
                                       ? QString::fromStdString(file.columnNames[i]).trimmed()
                                       : QString();
        column_->addItem(columnName.isEmpty() ? QString("Канал %1").arg(i + 1) : columnName);
    }
    column_->setVisible(file.columns.size() > 1);
    unit_ = QString::fromStdString(file.timeUnit).trimmed();
    // Moved only after the columns and the unit have been read from it; `showColumn` needs both
    // `scopeFile_` and `unit_`.
    scopeFile_ = std::move(file);
    showColumn(0);
}

void OscillogramWindow::showColumn(int column) {
    if (!scopeFile_ || column < 0)
        return;
    // The scene is built anew from the stored file, so markers and a zero line set by hand are not
    // carried over, even when the same column is chosen again.
    OscillogramScene scene;
    scene.trace = traceOfScopeColumn(*scopeFile_, static_cast<std::size_t>(column));
    scene.extremes = findExtremes(scene.trace);
    scene.zeroLine = zeroLineOf(scene.extremes, scene.trace);
    hint_ = unit_.isEmpty() ? "Файл осциллографа: единица времени в нём не указана. "
                            : QString("Файл осциллографа: время в «%1». ").arg(unit_);
    view_->setScene(std::move(scene));
    refreshResults();
}

void OscillogramWindow::pickScale(bool picking) {
    OscillogramScene scene = view_->scene();
    // Only starting clears the old points. Ending must leave them, because `scalePointPicked`
    // unchecks the button just before `applyScale` reads them. The map in use also stays until a
    // new scale is accepted.
    if (picking) {
        scene.scalePoints.clear();
        view_->setScene(std::move(scene));
        status_->setText("Щёлкните первую из двух точек, расстояние между которыми известно.");
    }
    view_->setPickingScale(picking);
}

void OscillogramWindow::scalePointPicked(PlanePoint pixel) {
    OscillogramScene scene = view_->scene();
    scene.scalePoints.push_back(pixel);
    const bool both = scene.scalePoints.size() >= 2;
    view_->setScene(std::move(scene));
    if (!both) {
        status_->setText("Щёлкните вторую точку.");
        return;
    }
    // Switches the view back to editing through `pickScale(false)`, so a third click is not taken
    // as another point.
    scaleButton_->setChecked(false);
    applyScale();
}

// Runs after the second point and again whenever the distance or its unit changes, so a typing
// mistake can be corrected without clicking the points again. With no picture or fewer than two
// points it does nothing.
void OscillogramWindow::applyScale() {
    OscillogramScene scene = view_->scene();
    if (scene.picture.isNull() || scene.scalePoints.size() != 2)
        return;
    const ScaleUnit unit =
        unitChoices[static_cast<std::size_t>(std::max(0, unitBox_->currentIndex()))].unit;
    // Where the typed distance or the points give no scale, the one before stays.
    try {
        // All work is done on a copy: if the number cannot be parsed or the scale is rejected, the
        // view's scene, the unit and the results are untouched.
        const double distance = parseNumber(distance_->text().toStdString(), format_);
        scene.map = GraticuleMap::fromScale(scene.scalePoints[0], scene.scalePoints[1], distance,
                                            unit, scene.picture.height());
    } catch (const ComputationError& error) {
        status_->setText(error.kind() == ComputationError::Kind::InvalidArgument
                             ? "Масштаб не задан: точки совпадают или расстояние не больше нуля."
                             : "Масштаб не задан: введите расстояние между точками числом.");
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The graticule's lines are given in divisions of the old map; under the new one they would be
    // drawn in the wrong places.
    scene.graticule.reset();
    // The trace is found again in the new units, so the markers and the zero line start afresh and
    // replace those moved by hand.
    followTrace(scene);
    unit_ = unitCaption(unit);
    hint_ = QString("Масштаб по двум точкам: %1 %2 между ними. ")
                .arg(distance_->text().trimmed(), unit_);
    if (scene.trace.samples.empty())
        hint_ += "Кривая не найдена. ";
    view_->setScene(std::move(scene));
    QApplication::restoreOverrideCursor();
    refreshResults();
}

void OscillogramWindow::refreshResults() {
    const OscillogramScene& scene = view_->scene();
    const std::size_t maxima = maximaOf(scene.extremes);
    {
        // Its own change comes back here; the pairs to choose alone are set now, the one
        // chosen kept while there is one.
        const QSignalBlocker blocker(pair_);
        // Neighbouring maxima form the pairs: four maxima give three, and none or one still leaves
        // a single entry. If the third pair was chosen and only two maxima remain, the index 2 is
        // clamped to 0. Items are added and removed at the end, so the number shown is always the
        // index plus one.
        const int pairs = static_cast<int>(std::max<std::size_t>(maxima, 2) - 1);
        const int chosen = std::clamp(pair_->currentIndex(), 0, pairs - 1);
        while (pair_->count() > pairs)
            pair_->removeItem(pair_->count() - 1);
        while (pair_->count() < pairs)
            pair_->addItem(QString::number(pair_->count() + 1));
        pair_->setCurrentIndex(chosen);
    }
    // Cleared first, so that when the measuring throws or is not tried, both transfer buttons end
    // up disabled.
    measurements_.reset();
    QStringList lines;
    if (scene.zeroLine && maxima >= 2) {
        try {
            measurements_ =
                measureOscillogram(scene.extremes, *scene.zeroLine,
                                   static_cast<std::size_t>(pair_->currentIndex()), Confidence::P95);
            lines = oscillogramResultsLines(*measurements_, unit_, format_);
        } catch (const ComputationError&) {
            lines << QString("Максимумы пары %1 не выше нулевой линии: передвиньте её или "
                             "выберите другую пару.")
                         .arg(pair_->currentIndex() + 1);
        }
    } else if (view_->hasUnits() && !scene.trace.samples.empty()) {
        lines << QString("Отмечено максимумов: %1, а для измерения нужны хотя бы два.").arg(maxima);
    }
    // Only a file gives x as a time; a picture's x is a length, for which no k follows from the
    // unit.
    if (measurements_ && scopeFile_) {
        const QString sweep = sweepForTimeUnit(unit_, format_);
        lines << (sweep.isEmpty()
                      ? QString("x — в единицах времени файла: k в расчёте — их доля секунды.")
                      : QString("x — в «%1»: для периода в секундах в расчёте %2.")
                            .arg(unit_, sweep));
    }
    results_->setText(lines.join('\n'));
    status_->setText(hint_ + (view_->hasUnits() ? editingHint : QString()));
    toCalculation_->setEnabled(measurements_.has_value());
    toJournal_->setEnabled(measurements_.has_value());
}

void OscillogramWindow::transferToCalculation() {
    if (!measurements_ || !targets_.calculation)
        return;
    // x is the mean over all the distances, while the two heights are those of the chosen pair.
    targets_.calculation({measurements_->distance.mean.value_or(0.0), measurements_->amplitude,
                          measurements_->amplitudeLater});
}

void OscillogramWindow::transferToJournal() {
    if (!measurements_ || !targets_.journal)
        return;
    // The zero line is present here: measurements exist only when there was one, and each edit
    // measures again.
    const OscillogramScene& scene = view_->scene();
    std::vector<Extreme> maxima;
    std::copy_if(scene.extremes.begin(), scene.extremes.end(), std::back_inserter(maxima),
                 [](const Extreme& e) { return e.maximum; });
    std::vector<OscillogramReading> readings;
    // Each maximum but the last starts a row. Maxima at 1, 3 and 5.2 with heights 4, 3 and 2 give
    // (2, 4, 3) and (2.2, 3, 2). Writing the bound as `i + 1 < size` keeps an empty list from
    // wrapping below zero.
    for (std::size_t i = 0; i + 1 < maxima.size(); ++i) {
        const double first = maxima[i].y - *scene.zeroLine;
        const double second = maxima[i + 1].y - *scene.zeroLine;
        // A row with a height at or below the zero line fails its calculation: none goes.
        if (!(first > 0.0) || !(second > 0.0)) {
            // Names the lower maximum by its number from one: in the first row it is 1 if the
            // first height fails, otherwise 2.
            refuse(QString("В журнал ничего не перенесено: максимум %1 не выше нулевой линии.")
                       .arg(first > 0.0 ? i + 2 : i + 1));
            return;
        }
        readings.push_back({maxima[i + 1].x - maxima[i].x, first, second});
    }
    // Reached only when every row has passed, so the journal receives all the periods or none.
    targets_.journal(readings);
}
