#pragma once
// A map for the feature tests: a Lambert 93 sheet of 5000 x 2500 pixels,
// one metre each, its left edge at E 700000 and its top at N 6602500,
// calibrated by its edges, with the converter's catalogue in a store of
// the test's own.
#include "digitize/core/MapModel.h"
#include "digitize/core/MapSystem.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>

class Lambert93Sheet : public ::testing::Test {
public:
    static constexpr int kWidth = 5000, kHeight = 2500;
    static constexpr double kLeft = 700000, kTop = 6602500;

    // The image position of Lambert 93 metres.
    static QPointF PixelOf(double e, double n) { return {e - kLeft, kTop - n}; }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const std::string keyFile = dir.filePath("RegKey.txt").toStdString();
        std::ofstream(keyFile) << "DigitizerTest\r\n";
        systems = std::make_unique<mapsystem::MapSystems>(
            std::make_shared<regstore::Store>(dir.filePath("store.sqlite").toStdString()));
        std::string cause;
        ASSERT_TRUE(systems->Open(keyFile, std::string(MAPTOOLS_BIN_DIR) + "/Tarvik.txt", &cause)) << cause;
        map.SetSystems(systems.get());
        map.SetImageSize({kWidth, kHeight});
        map.SetEdgeTexts({QString::number(kLeft, 'f', 0), QString::number(kLeft + kWidth, 'f', 0),
                          QString::number(kTop, 'f', 0), QString::number(kTop - kHeight, 'f', 0)});
        map.SetSystem("LAMB93");
    }

    QTemporaryDir dir;
    std::unique_ptr<mapsystem::MapSystems> systems;
    MapModel map;
};
