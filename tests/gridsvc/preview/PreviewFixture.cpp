/*
 * Holds one preview window for the lifetime of a preview test and drives it. preview() hands the
 * inherited print component to the form. waitUntilDone and waitForFirstPage poll the form until
 * its layout work stops or its first page is showing. layout() and status() read the pages and
 * page text the form currently shows.
 */
#include "tests/gridsvc/preview/PreviewFixture.h"

#include "gridsvc/print/PrintLayout.h"

#include <QLabel>
#include <QTest>

PreviewFixture::PreviewFixture() : form(std::make_unique<TPreviewForm>()) {}

PreviewFixture::~PreviewFixture()
{
    // The window goes before the ledger whose pages it shows.
    form.reset();
}

void PreviewFixture::preview() { form->Preview(print); }

void PreviewFixture::waitUntilDone()
{
    // Waits up to 120 s for the form to stop being busy. It then processes events once more, so
    // work queued as the layout finished runs before the test checks anything.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->busy(); }, 120000));
    QCoreApplication::processEvents();
}

void PreviewFixture::waitForFirstPage()
{
    // Needs both a laid-out page and a visible window, within 60 s.
    EXPECT_TRUE(QTest::qWaitFor([this] { return box().pageCount() > 0 && form->isVisible(); }, 60000));
}

PrintLayout &PreviewFixture::layout() const { return *box().printer().layout(); }

QString PreviewFixture::status() const { return form->PageStatus->text(); }
