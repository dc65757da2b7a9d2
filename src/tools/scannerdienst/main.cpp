// scannerdienst: the scanner service of Ereignis. Ereignis starts it beside itself at its first
// scanner request and talks to it over standard input and output (scannerprotocol.h). SANE is
// loaded here only: a backend that blocks for ever or breaks the process cannot freeze the
// program's windows or its end, and the program can end this process and start a fresh one.
// It ends when its standard input closes.
#include "ui/platform/sane/sanesession.h"
#include "ui/platform/sane/scannerprotocol.h"

#include <QList>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

using namespace chronik::ui;
using namespace chronik::ui::sane;

namespace {

class Channel {
public:
    explicit Channel(int out) : out_(out) {}

    // Reads what has arrived, waiting at most timeoutMs (-1: until something comes).
    void receive(int timeoutMs) {
        pollfd p{0, POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&p, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready <= 0) {
            return;
        }
        char buffer[65536];
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n <= 0) {
            closed_ = true;
            return;
        }
        input_.append(buffer, qsizetype(n));
        bool broken = false;
        while (const std::optional<QByteArray> body = takeMessage(input_, &broken)) {
            if (const std::optional<RequestMessage> m = decodeRequest(*body)) {
                queued_.append(*m);
            }
        }
        closed_ = closed_ || broken;
    }

    void send(const AnswerMessage& m) {
        const QByteArray bytes = encode(m);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(out_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                closed_ = true;
                return;
            }
            done += n;
        }
    }

    // Whether the scan id is to stop: a cancel for it arrived, or the program went away.
    bool cancelled(qint32 id) {
        receive(0);
        for (qsizetype i = 0; i < queued_.size(); ++i) {
            if (queued_[i].kind == Request::Cancel && queued_[i].id == id) {
                queued_.removeAt(i);
                return true;
            }
        }
        return closed_;
    }

    QList<RequestMessage>& queued() { return queued_; }
    bool closed() const { return closed_; }

private:
    int out_;
    QByteArray input_;
    QList<RequestMessage> queued_;
    bool closed_ = false;
};

} // namespace

int main() {
    // Only the answers go to the program; what a backend prints goes to standard error.
    const int out = ::dup(1);
    ::dup2(2, 1);
    Channel channel(out);
    SaneSession session;
    for (;;) {
        if (channel.queued().isEmpty()) {
            if (channel.closed()) {
                break;
            }
            channel.receive(-1);
            continue;
        }
        const RequestMessage request = channel.queued().takeFirst();
        if (request.kind == Request::Cancel) {
            continue; // its scan has ended
        }
        AnswerMessage began;
        began.kind = Answer::Began;
        began.id = request.id;
        channel.send(began);
        AnswerMessage answer;
        answer.id = request.id;
        if (request.kind == Request::List) {
            answer.kind = Answer::Listed;
            answer.list = session.listDevices();
            channel.send(answer);
        } else if (request.kind == Request::Describe) {
            answer.kind = Answer::Described;
            answer.options = session.describe(request.device);
            channel.send(answer);
        } else {
            answer.kind = Answer::Scanned;
            answer.result =
                session.scan(request.device, request.settings, [&] { return channel.cancelled(request.id); });
            // The answer goes out before the device is stopped, which may take long.
            channel.send(answer);
            session.stop();
        }
    }
    return 0;
}
