#pragma once
// A conversion session without window, for the batch mode: the same
// start-up, saved choices and conversion as the main dialog, held in plain
// values instead of controls.
#include "BatchConversion.h"
#include "ConversionCore.h"
#include "ConverterSettings.h"
#include "catalogue/CRegistry.h"
#include "TarvikApi/CRivuzodion.h"

#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

class BatchSession : public BatchTarget {
public:
    // Binds the settings and the engine, loads the catalogue and restores
    // the last choices, as the main dialog's start-up does. false on failure.
    bool Start();
    // Converts one file in quiet mode.
    int Convert(const QString& path, const BatchReporter& report);
    // Writes the choices in force, as the main dialog does when it closes.
    void Save();

    const ConversionChoices& Choices() const { return m_choices; }
    CRivuzodion& Engine() { return m_engine; }

    void ClearInputs() override;
    bool SelectSystem(Side side, const std::string& shortName) override;
    void SelectAngleUnit(Side side, int index) override;
    void SelectDistanceUnit(Side side, int index) override;
    void SelectOrigin(Side side, int index) override;
    void ConvertPoint(double first, double second, std::string& line) override;

private:
    // Selects the first list text that begins with prefix, as the lists do;
    // false when none does.
    bool SelectListText(int side, const std::string& prefix);
    void Recompute();

    CRivuzodion m_engine;
    CRegistry m_settings;
    SavedChoices m_restored;
    ConversionChoices m_choices;
    std::vector<std::string> m_listTexts; // the system lists' texts, sorted
    std::string m_inputs[2];              // texts of the two input fields
    double m_inputValues[2] = {0.0, 0.0}; // the same texts read as numbers
    std::string m_outputs[3];             // texts of the two results and the convergence
    bool m_started = false;
};

// Tarvik --batch: converts each file, writes each failure's message to err,
// saves the choices. Returns 0 when every file converted, 1 otherwise.
int RunBatch(const QStringList& files, std::FILE* err);
