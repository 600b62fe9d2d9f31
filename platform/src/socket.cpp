// Asynchronous TCP sockets on Qt's TCP classes (socket.h).
//
// Qt reads arriving data into the socket's own buffer; "unread data" is that buffer. The
// notifications follow Windows' asynchronous sockets: one receive notification when data
// arrive, another after each Receive that leaves data, and the close notification once.
// On top, a short re-announce timer repeats the receive (or accept) notification while data
// (or connections) wait and nobody has taken any since the last notification, so one
// notification dropped by a busy receiver cannot stall the connection.
#include "platform/socket.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/window.h"

namespace platform {

namespace {

constexpr int kReannounceMs = 200;
constexpr WPARAM kConnectionReset = 10054;  // close code of a connection that failed

}  // namespace

struct AsyncSocket::Impl {
    HWND target = nullptr;
    SocketMessages messages;
    int id = 0;

    QTcpServer* server = nullptr;
    QTcpSocket* socket = nullptr;
    std::vector<QMetaObject::Connection> connections;
    QTimer reannounce;
    bool takenSinceAnnounce = true;  // a Receive or Accept since the last notification
    bool closeNotified = false;
    QAbstractSocket::SocketError lastError = QAbstractSocket::UnknownSocketError;

    Impl() {
        reannounce.setInterval(kReannounceMs);
        QObject::connect(&reannounce, &QTimer::timeout, [this] { OnReannounce(); });
    }
    ~Impl() { Close(); }

    void Post(UINT msg, WPARAM code = 0) {
        if (target && msg) PostMessage(target, msg, code, static_cast<LPARAM>(id));
    }

    // A receive or accept notification; the timer repeats it until something is taken.
    void Announce(UINT msg) {
        Post(msg);
        takenSinceAnnounce = false;
        if (!reannounce.isActive()) reannounce.start();
    }

    void OnReannounce() {
        bool waiting = server ? server->hasPendingConnections() : socket && socket->bytesAvailable() > 0;
        if (!waiting) {
            reannounce.stop();
            return;
        }
        if (!takenSinceAnnounce) Post(server ? messages.accept : messages.receive);
    }

    void Watch(QTcpSocket* s) {
        socket = s;
        closeNotified = false;
        lastError = QAbstractSocket::UnknownSocketError;
        connections.push_back(QObject::connect(s, &QTcpSocket::readyRead, [this] { Announce(messages.receive); }));
        connections.push_back(QObject::connect(s, &QTcpSocket::disconnected, [this] { NotifyClose(CloseCode()); }));
        connections.push_back(QObject::connect(s, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError e) {
            lastError = e;
            if (socket->state() != QAbstractSocket::ConnectedState) NotifyClose(CloseCode());
        }));
        if (s->bytesAvailable() > 0) Announce(messages.receive);
        if (s->state() != QAbstractSocket::ConnectedState) NotifyClose(0);
    }

    // 0 for an orderly close by the peer, a connection-reset code for a failure.
    WPARAM CloseCode() const {
        bool orderly = lastError == QAbstractSocket::UnknownSocketError ||
                       lastError == QAbstractSocket::RemoteHostClosedError;
        return orderly ? 0 : kConnectionReset;
    }

    void NotifyClose(WPARAM code) {
        if (closeNotified) return;
        closeNotified = true;
        Post(messages.close, code);
    }

    void Disconnect() {
        for (auto& c : connections) QObject::disconnect(c);
        connections.clear();
    }

    void Close() {
        Disconnect();
        reannounce.stop();
        if (server) {
            server->close();
            delete server;
            server = nullptr;
        }
        if (socket) {
            QTcpSocket* s = socket;
            socket = nullptr;
            // Queued data are still sent: the socket goes once it is disconnected.
            if (QCoreApplication::instance() && s->state() == QAbstractSocket::ConnectedState &&
                s->bytesToWrite() > 0) {
                s->setParent(QCoreApplication::instance());
                QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
                s->disconnectFromHost();
            } else {
                if (s->state() == QAbstractSocket::ConnectedState) s->disconnectFromHost();
                s->abort();
                delete s;
            }
        }
        closeNotified = false;
    }
};

AsyncSocket::AsyncSocket() : impl_(std::make_unique<Impl>()) {}

AsyncSocket::~AsyncSocket() = default;

void AsyncSocket::SetNotify(HWND target, const SocketMessages& messages, int socketId) {
    impl_->target = target;
    impl_->messages = messages;
    impl_->id = socketId;
}

int AsyncSocket::Id() const { return impl_->id; }

bool AsyncSocket::Listen(std::uint16_t port, int backlog) {
    Close();
    auto* server = new QTcpServer;
    // The backlog bounds both the system's queue and the connections Qt holds for Accept.
    server->setListenBacklogSize(backlog > 0 ? backlog : 1);
    server->setMaxPendingConnections(backlog > 0 ? backlog : 1);
    if (!server->listen(QHostAddress::Any, port)) {
        delete server;
        return false;
    }
    impl_->server = server;
    impl_->connections.push_back(
        QObject::connect(server, &QTcpServer::newConnection, [this] { impl_->Announce(impl_->messages.accept); }));
    return true;
}

bool AsyncSocket::Accept(AsyncSocket& connection) {
    QTcpServer* server = impl_->server;
    if (!server || &connection == this || connection.IsConnected() || connection.IsListening()) return false;
    impl_->takenSinceAnnounce = true;
    QTcpSocket* s = server->nextPendingConnection();
    if (!s) return false;
    s->setParent(nullptr);  // owned by the connection, not by the listening socket
    connection.Close();
    connection.impl_->Watch(s);
    return true;
}

bool AsyncSocket::Connect(const std::string& host, std::uint16_t port, int timeoutMs) {
    Close();
    auto* s = new QTcpSocket;
    s->connectToHost(QString::fromStdString(host), port);
    if (!s->waitForConnected(timeoutMs)) {
        delete s;
        return false;
    }
    impl_->Watch(s);
    return true;
}

long long AsyncSocket::Receive(void* buffer, std::size_t size) {
    QTcpSocket* s = impl_->socket;
    if (!s) return -1;
    impl_->takenSinceAnnounce = true;
    qint64 n = s->read(static_cast<char*>(buffer), static_cast<qint64>(size));
    if (n < 0) n = 0;
    if (n == 0 && s->state() != QAbstractSocket::ConnectedState && s->bytesAvailable() == 0) return -1;
    if (s->bytesAvailable() > 0) impl_->Announce(impl_->messages.receive);
    return n;
}

long long AsyncSocket::Available() const { return impl_->socket ? impl_->socket->bytesAvailable() : 0; }

bool AsyncSocket::Send(const void* data, std::size_t size) {
    QTcpSocket* s = impl_->socket;
    if (!s || s->state() != QAbstractSocket::ConnectedState) return false;
    if (s->write(static_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) return false;
    // What the system takes now leaves now, as a send does, rather than when the event loop
    // next looks at the socket; the rest goes as the connection takes it.
    s->flush();
    return true;
}

bool AsyncSocket::Flush(int timeoutMs) {
    QTcpSocket* s = impl_->socket;
    if (!s) return false;
    while (s->bytesToWrite() > 0)
        if (!s->waitForBytesWritten(timeoutMs)) return false;
    return true;
}

void AsyncSocket::Close() { impl_->Close(); }

bool AsyncSocket::IsListening() const { return impl_->server && impl_->server->isListening(); }

bool AsyncSocket::IsConnected() const {
    return impl_->socket && impl_->socket->state() == QAbstractSocket::ConnectedState;
}

std::uint16_t AsyncSocket::LocalPort() const {
    if (impl_->server) return impl_->server->serverPort();
    return impl_->socket ? impl_->socket->localPort() : 0;
}

std::string AsyncSocket::PeerAddress() const {
    return impl_->socket ? impl_->socket->peerAddress().toString().toStdString() : std::string();
}

}  // namespace platform
