// Compares a drawing or a screenshot with its reviewed picture kept in
// tests/data, within a small pixel tolerance: font rasterisation may differ
// by a few pixels between font versions. KV_ECRIRE_IMAGES_REVUES=1 writes
// the pictures anew for review.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

namespace test_support {

// Success when at most one pixel in 500 differs from the reviewed picture;
// otherwise the image is saved in the temporary folder and the failure says
// where.
inline ::testing::AssertionResult ProcheDeLImageRevue(const QImage& dessin, const QString& revue) {
    const QImage image = dessin.convertToFormat(QImage::Format_RGB32);
    if (std::getenv("KV_ECRIRE_IMAGES_REVUES") != nullptr) {
        QDir().mkpath(QFileInfo(revue).absolutePath());
        image.save(revue);
    }
    const QImage attendue = QImage(revue).convertToFormat(QImage::Format_RGB32);
    if (attendue.isNull())
        return ::testing::AssertionFailure() << "missing " << revue.toStdString();
    if (attendue.size() != image.size())
        return ::testing::AssertionFailure()
               << "size " << image.width() << " x " << image.height() << " instead of "
               << attendue.width() << " x " << attendue.height();
    int differents = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differents += image.pixel(x, y) != attendue.pixel(x, y);
    if (differents < image.width() * image.height() / 500)
        return ::testing::AssertionSuccess();
    const QString copie = QDir::temp().filePath(QFileInfo(revue).fileName());
    image.save(copie);
    return ::testing::AssertionFailure()
           << differents << " pixels differ from " << revue.toStdString() << "; the image is in "
           << copie.toStdString();
}

} // namespace test_support
