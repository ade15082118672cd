// The designer's decisions that need no widget: zoom steps and bounds, the
// fitting zoom, the zoom menu's presets, and which editing commands the
// selection allows.
#include "ModelTestSupport.h"

#include "model/DesignZoom.h"
#include "model/EditAvailability.h"

TEST(DesignZoomTest, StepsStopAtTheBounds) {
    EXPECT_NEAR(TDesignZoom::In(7.995), 8.005, 1e-9);
    EXPECT_NEAR(TDesignZoom::In(8.005), 8.005, 1e-9);
    EXPECT_NEAR(TDesignZoom::In(1.0), 1.01, 1e-9);
    EXPECT_NEAR(TDesignZoom::Out(0.2), 0.2, 1e-9);
    EXPECT_NEAR(TDesignZoom::Out(0.205), 0.195, 1e-9);
    EXPECT_NEAR(TDesignZoom::Out(0.195), 0.195, 1e-9);
}

TEST(DesignZoomTest, PresetsReadTheirCaption) {
    EXPECT_EQ(TDesignZoom::PresetRate(u"150%"), 150);
    EXPECT_EQ(TDesignZoom::PresetRate(u"50%"), 50);
    EXPECT_EQ(TDesignZoom::PresetRate(u"abc"), 200);
    EXPECT_EQ(TDesignZoom::Rate(1.234), 123);
}

TEST_F(TDocumentTest, FitShowsTheLabelButNeverEnlargesIt) {
    Doc.FDPI = 300;
    Doc.FWidth = MM(100);
    Doc.FHeight = MM(50);
    Doc.FLeft = Doc.FTop = MM(0);
    // 100 mm at 300 dpi is 1181 dots; the height fits more loosely.
    EXPECT_NEAR(TDesignZoom::Fit(Doc, 1181, 2000), 0.95, 1e-3);
    // A tiny label in a large window stays at 1.0.
    Doc.FWidth = Doc.FHeight = MM(5);
    EXPECT_EQ(TDesignZoom::Fit(Doc, 3000, 3000), 1.0);
    // A label kilometres long still gets a zoom the canvas can show.
    Doc.FWidth = MM(1000000);
    EXPECT_EQ(TDesignZoom::Fit(Doc, 1000, 800), TDesignZoom::Smallest);
}

TEST_F(TDocumentTest, CommandsFollowTheSelection) {
    EXPECT_EQ(TEditAvailability::Of(nullptr), TEditAvailability{});
    EXPECT_EQ(TEditAvailability::Of(&Doc), TEditAvailability{});
    TLabelItem* text = Add(u"TLabelText");
    TLabelItem* rect = Add(u"TLabelRect");
    Doc.SelectNo();
    text->SetSelected(true);
    Doc.CurPrintItem = text;
    EXPECT_EQ(TEditAvailability::Of(&Doc), (TEditAvailability{false, false, true, true}));
    rect->SetSelected(true);
    EXPECT_EQ(TEditAvailability::Of(&Doc), (TEditAvailability{true, true, true, true}));
    Doc.CurPrintItem = rect;
    EXPECT_EQ(TEditAvailability::Of(&Doc), (TEditAvailability{true, false, true, true}));
}
