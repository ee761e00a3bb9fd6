/*
 * Builds the help page's path under the program's folder and opens it with the desktop's handler.
 * The notifier tells the user when the file is missing or cannot be opened.
 */
#include "ui/common/UHelpViewer.h"

#include "ui/common/UMessageNotifier.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString THelpViewer::HelpFolder() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")); }

void THelpViewer::Show(QWidget* parent, TMessageNotifier& notifier, const QString& page) {
    const QString path = QDir(HelpFolder()).filePath(page);
    if (QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return;
    notifier.Message(parent, TMessageNotifier::TKind::Information, QStringLiteral("Help"),
                     QStringLiteral("The help is not installed (no \"%1\").").arg(QDir::toNativeSeparators(path)));
}
