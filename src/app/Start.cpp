#include "app/Start.h"

#include "app/Init.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "player/frmMain.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// This copy's descriptor of the lock file while it holds the lock; -1 otherwise.
int InstanceSemaphore = -1;

// The activation socket of this copy, open from the end of the main window's load.
QPointer<QLocalServer> InstanceServer;

std::function<void()> EndProgramHook;
bool Ended = false;

const QByteArray kActivate("ACTIVATE ");
constexpr int kRequestMax = 64;     // bytes of one request line
constexpr int kConnectMs = 2000;
constexpr int kAnswerMs = 3000;
constexpr int kExposeMs = 1000;    // the longest wait for a new window to show

// The folder of the lock file and the socket.
QString InstanceFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QDir::cleanPath(runtime) + QLatin1Char('/');
    return rt::SystemDir();
}

// Brings the main window forward when the request names it.
bool ActivateMainWindow(qint64 handle)
{
    if (!frmMain.IsLoaded())
        return false;
    auto &main = frmMain.peek();
    if (static_cast<qint64>(main.hWnd()) != handle)
        return false;
    main.Restore();
    main.SetForeground();
    main.Alert();
    return true;
}

// Answers one request line of a later copy: "ACTIVATE <handle>".
void Answer(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kRequestMax)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(kRequestMax + 1).trimmed();
    bool activated = false;
    if (line.startsWith(kActivate)) {
        bool ok = false;
        const qint64 handle = line.mid(kActivate.size()).trimmed().toLongLong(&ok);
        if (ok)
            rt::ResumeNext([&] { activated = ActivateMainWindow(handle); });
    }
    QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr); // one request a connection
    socket->write(activated ? "OK\n" : "NO\n");
    socket->flush();
    socket->disconnectFromServer();
}

// Puts a window that has just been shown on the screen before the thread blocks: the
// display server shows it (on X11 a round trip, awaited at most a second), then it is
// painted and the picture sent.
void PaintNow(QWidget *window)
{
    QElapsedTimer clock;
    clock.start();
    while (window->windowHandle() && !window->windowHandle()->isExposed() && clock.elapsed() < kExposeMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    window->repaint();
    rt::DoEvents();
}

} // namespace

QString InstanceLockPath()
{
    return InstanceFolder() + QStringLiteral("chartwave.lock");
}

QString InstanceServerName()
{
    const QString folder = InstanceFolder();
    const QString path = folder + QStringLiteral("chartwave.sock");
    // A socket path holds at most 107 bytes; a long folder gets a name in the
    // temporary folder made from the user and the folder.
    if (QFile::encodeName(path).size() < 100)
        return path;
    const QByteArray key = QByteArray::number(qulonglong(::getuid())) + '\0' + QFile::encodeName(folder);
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return QDir::tempPath() +
           QStringLiteral("/chartwave-%1-%2.sock").arg(qulonglong(::getuid())).arg(QString::fromLatin1(hash));
}

void Main()
{
    const QString marker = rt::SystemDir() + QStringLiteral("firstrun.jc");
    bool firstRun = false;
    rt::ResumeNext([&] { firstRun = !QFileInfo(marker).isFile(); });
    if (firstRun) {
        rt::ResumeNext([&] { Init->Show(); });
        rt::ResumeNext([&] { rt::DoEvents(); });
        rt::ResumeNext([&] { PaintNow(Init->widget()); });
        rt::ResumeNext([&] { rt::Sleep(3000); });
        rt::ResumeNext([&] { rt::DoEvents(); });
        rt::TextFile file1;
        rt::ResumeNext([&] { file1.Open(marker, rt::TextFile::Mode::Output); });
        rt::ResumeNext([&] { file1.Print(QStringLiteral("Chartwave")); });
        rt::ResumeNext([&] { rt::CloseAllFiles(); });
        rt::ResumeNext([&] { Init.Unload(); });
        rt::ResumeNext([&] { rt::DoEvents(); });
    }
    rt::ResumeNext([&] {
        if (!frmMain.IsLoaded())
            frmMain.peek().Load();
    });
}

bool IsAlreadyRunning()
{
    if (InstanceSemaphore >= 0)
        return false; // this copy holds the lock already
    const QByteArray path = QFile::encodeName(InstanceLockPath());
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false; // no lock to be had: start anyway
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        InstanceSemaphore = fd;
        return false;
    }
    const bool taken = (errno == EWOULDBLOCK);
    ::close(fd);
    return taken;
}

void ActivatePreviousInstance()
{
    const QString text = rt::GetSetting(QStringLiteral("Chartwave"), QStringLiteral("Start"), QStringLiteral("True"));
    const rt::Long handle = rt::CLng(text); // a missing or non-numeric value raises
    RequestActivation(handle);
}

bool RequestActivation(qint64 handle)
{
    QLocalSocket socket;
    socket.connectToServer(InstanceServerName());
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(kActivate + QByteArray::number(handle) + '\n');
    if (!socket.waitForBytesWritten(kConnectMs))
        return false;
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() <= kRequestMax) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(kAnswerMs))
            break;
        reply += socket.readAll();
    }
    return reply.trimmed() == "OK";
}

void ReleaseInstanceSemaphore()
{
    if (InstanceServer) {
        InstanceServer->close();
        delete InstanceServer.data();
    }
    if (InstanceSemaphore >= 0) {
        ::close(InstanceSemaphore);
        InstanceSemaphore = -1;
    }
}

void StartInstanceServer()
{
    if (InstanceServer && InstanceServer->isListening())
        return;
    // Only the copy that holds the lock answers: a copy that started without one
    // (no lock could be set up) must not take the name from another.
    if (InstanceSemaphore < 0)
        return;
    delete InstanceServer.data();
    auto *server = new QLocalServer(QCoreApplication::instance());
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = InstanceServerName();
    // A socket left by a copy that died is stale.
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        delete server;
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket *socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { Answer(socket); });
            // A caller that never finishes its request is dropped.
            QTimer::singleShot(kAnswerMs, socket, [socket] { socket->abort(); });
            if (socket->bytesAvailable())
                Answer(socket);
        }
    });
    InstanceServer = server;
}

void EndProgram()
{
    Ended = true;
    if (EndProgramHook) {
        EndProgramHook();
        return;
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    // Inside the event loop the loop ends (nested loops of dialogs and popups too);
    // before it, the start-up returns and main() ends without entering it.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

bool ProgramEnded()
{
    return Ended;
}

void SetEndProgramHook(std::function<void()> hook)
{
    EndProgramHook = std::move(hook);
    Ended = false;
}
