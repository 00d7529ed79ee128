#pragma once

#include "GraticuleMap.h"
#include "NumberFormat.h"
#include "OscillogramFileSource.h"
#include "OscillogramMeasurements.h"
#include "OscillogramTransfer.h"
#include "ScopeFileReader.h"

#include <QString>
#include <QWidget>

#include <optional>

struct OscillogramScene;
class OscillogramView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Осциллограмма": a photo or screenshot of a scope's screen, or a scope's file, shown with
// what is found on it, the markers the user edits, the measurements they give at P = 0.95,
// and their transfer to the calculation and to the journal through the targets given.
class OscillogramWindow : public QWidget {
    Q_OBJECT

public:
    OscillogramWindow(const NumberFormat& format, OscillogramTargets targets,
                      QWidget* parent = nullptr);

    // Lets the user choose a file, then opens it.
    void choose();
    // Shows a picture or a scope's file, or says in a message why it cannot; a file refused
    // leaves what is shown as it was.
    void open(const OscillogramFile& file);

    const OscillogramView& view() const { return *view_; }
    // What the markers give now; none while they give nothing.
    const std::optional<OscillogramMeasurements>& measurements() const { return measurements_; }

private:
    void showPicture(const QString& name, QImage picture);
    void showScopeFile(const QString& name, ScopeFile file);
    void showColumn(int column);
    void findOnPicture(OscillogramScene scene);
    void pickScale(bool picking);
    void scalePointPicked(PlanePoint pixel);
    void applyScale();
    void refreshResults();
    void transferToCalculation();
    void transferToJournal();
    void refuse(const QString& text);

    NumberFormat format_;
    OscillogramTargets targets_;
    // The file shown, when it is a scope's file: its other columns may be chosen.
    std::optional<ScopeFile> scopeFile_;
    QString unit_;
    QString hint_;
    std::optional<OscillogramMeasurements> measurements_;

    QPushButton* openButton_;
    QPushButton* scaleButton_;
    QLineEdit* distance_;
    QComboBox* unitBox_;
    QComboBox* column_;
    QLabel* status_;
    OscillogramView* view_;
    QComboBox* pair_;
    QLabel* results_;
    QPushButton* toCalculation_;
    QPushButton* toJournal_;
};
