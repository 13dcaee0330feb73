// What a page of the guide refers to, as the guide's browser reads it: the pictures (with the
// size the page gives them) and the links, each resolved against the page's own address.
#pragma once

#include <QFile>
#include <QList>
#include <QSize>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

namespace brelvan {

struct GuidePicture {
    QUrl url;
    QSize size;  // as the page gives it; 0 where it gives none
};

struct GuideReferences {
    QString title;
    QList<GuidePicture> pictures;
    QList<QUrl> links;
};

// The resource file behind a "qrc:" address (":/guide/de/index.html"), empty for any other.
inline QString resource_file(const QUrl& url) {
    if (url.scheme() != QLatin1String("qrc")) return {};
    return QLatin1Char(':') + url.path();
}

inline GuideReferences guide_references(const QString& html, const QUrl& page) {
    QTextDocument document;
    document.setHtml(html);
    GuideReferences found;
    found.title = document.metaInformation(QTextDocument::DocumentTitle);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                found.pictures.append(
                    {page.resolved(QUrl(image.name())),
                     QSize(static_cast<int>(image.width()), static_cast<int>(image.height()))});
            }
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                const QUrl link = page.resolved(QUrl(format.anchorHref()));
                if (found.links.isEmpty() || found.links.last() != link) found.links.append(link);
            }
        }
    }
    return found;
}

inline QString read_resource(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(in.readAll());
}

}  // namespace brelvan
