#include "support/headless.h"

#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>

namespace {

class LoopbackOnly : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString host = query.peerHostName().isEmpty() ? query.url().host() : query.peerHostName();
        if (host == QLatin1String("127.0.0.1"))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 1)};
    }
};

} // namespace

bool PrepareHeadlessEnvironment(const QString &root)
{
    for (const char *name : {"data", "config", "runtime"}) {
        if (!QDir(root).mkpath(QLatin1String(name)))
            return false;
    }
    // Owner-only access, as the XDG rules expect of a runtime directory.
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime"));

    const QString screens = root + "/screens.json";
    {
        QFile f(screens);
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"screens":[{"name":"test","x":0,"y":0,"width":1024,"height":768,)"
                    R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A different platform chosen by the caller is left as it is.
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens));
    return true;
}

void KeepNetworkOnLoopback()
{
    // Qt takes ownership of the factory.
    QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnly);
}
