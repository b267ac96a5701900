// The server: Boost.Beast's HTTP/1.1 parser and serializer over Boost.Asio, one thread, every
// connection a session that reads a request head, answers it and reads the next.
#include "serve/http_server.hpp"

#include <algorithm>
#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <thread>

#include "platform/listening_port.hpp"
#include "platform/output_files.hpp"
#include "platform/stop_signals.hpp"
#include "serve/content_policy.hpp"
#include "serve/game_folder.hpp"
#include "serve/host_check.hpp"
#include "serve/routes.hpp"
#include "serve/server_pages.hpp"

namespace {
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;

// Limits that keep one client from holding what the others need.
constexpr std::size_t MOST_CONNECTIONS = 128;   // more are closed as soon as they are accepted
constexpr std::uint32_t HEAD_LIMIT = 8 * 1024;  // a request's line and headers together
constexpr std::size_t TARGET_LIMIT = 1024;      // its target; every route is far shorter
// Set once per head by read_request, so a client sending a byte at a time gets no more than 5
// seconds in all.
constexpr auto REQUEST_TIME = 5s;               // to send a whole request head, or stay idle between
constexpr auto SEND_TIME = 30s;                 // to take a response
constexpr auto LOOK_INTERVAL = 250ms;           // between looks at the game folder
// With a look each 250 ms, 60 looks without a change come to about 15 seconds between heartbeats.
constexpr int LOOKS_PER_HEARTBEAT = 60;         // an event stream's comment line, to find gone readers
constexpr auto ACCEPT_RETRY = 100ms;            // after a failed accept (no descriptors left)

constexpr std::string_view EVENTS_TYPE = "text/event-stream";
// A line that starts with a colon is a comment in an event stream: the browser raises no event for
// it, but writing it fails once the connection is gone.
constexpr std::string_view HEARTBEAT = ":\n\n";

constexpr std::string_view NOT_FOUND_TEXT =
    "Not found. This server answers /, /saves/N, /saves/N.json, /saves/N/changes and /saves/N/history "
    "for the slots N = 1 to 9, and nothing else.\n";
constexpr std::string_view EMPTY_SLOT_TEXT = "No saved game in this slot.\n";
constexpr std::string_view NO_ARCHIVE_TEXT =
    "No versions are kept: start quillmark serve with --archive DIR to keep every version of each save.\n";
constexpr std::string_view NOTHING_KEPT_BEFORE_TEXT =
    "No version of this save was kept before this one, so there is nothing to compare it with yet.\n";
constexpr std::string_view NOTHING_KEPT_TEXT = "No version of this save is kept in the archive yet.\n";
constexpr std::string_view FORBIDDEN_TEXT =
    "Forbidden: this server answers only requests addressed to localhost, 127.0.0.1 or [::1] with its "
    "port.\n";
constexpr std::string_view METHOD_TEXT = "Only GET and HEAD are answered: nothing here can be changed.\n";
constexpr std::string_view BAD_REQUEST_TEXT = "Bad request.\n";
constexpr std::string_view TARGET_TOO_LONG_TEXT = "The request's target is too long.\n";
constexpr std::string_view HEAD_TOO_LONG_TEXT = "The request's headers are too long.\n";

std::shared_ptr<const Rendered> plain_text(std::string_view text) {
    return std::make_shared<const Rendered>(
        Rendered{std::string(text), std::string(NOTHING_ALLOWED), TEXT_TYPE});
}

void say(std::string_view line) { write_standard_error("quillmark: " + std::string(line) + "\n"); }

// What answer decides and send writes. body must be set even for an error, since send reads
// through it unchecked; being shared, it outlives the slot's own pointer when a new version drops
// the page while it is being sent.
struct Answer {
    http::status status;
    std::shared_ptr<const Rendered> body;
};

class Session;

// Owns the game folder and the listening sockets. Its handlers and the sessions' run one at a time
// inside run(), on the thread that called it, so games_ and the listeners need no lock; in turn, a
// handler that renders or reads files holds up every connection until it returns.
class Server {
public:
    // start_ is the start time in milliseconds. The slots' version counts begin at 0 in each run,
    // so it is handed out along with them to tell one run's counts from another's.
    Server(net::io_context& io, const ServeSettings& settings, bool check_host)
        : io_(io),
          games_(settings.game_folder, settings.archive),
          check_host_(check_host),
          look_timer_(io),
          signals_(io),
          start_(std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count())) {
        // Added here rather than in run(): a signal set holds a signal that comes before anyone
        // waits for it, so Ctrl-C during look_before_serving stops the server once run() begins.
        for (const int number : stop_signal_numbers()) signals_.add(number);
    }

    // Two looks a look apart, so that the saves there are shown from the first request on.
    void look_before_serving() {
        // The first look only notes each file's state and bytes; the second finds them the same
        // and takes the save. A file still changing is left to the later looks.
        games_.look();
        std::this_thread::sleep_for(LOOK_INTERVAL);
        games_.look();
    }

    bool listen(const std::vector<tcp::endpoint>& endpoints);
    void run();

    std::uint16_t port() const { return port_; }
    const std::vector<tcp::endpoint>& bound() const { return bound_; }
    Answer answer(const http::request_header<>& request);
    void add_listener(const std::shared_ptr<Session>& session) { listeners_.push_back(session); }
    std::string versions_event() const { return "data: " + slot_versions(games_, start_) + "\n\n"; }
    const std::shared_ptr<std::size_t>& connections() const { return connections_; }

private:
    void accept(tcp::acceptor& acceptor);
    void look_later();
    void tell_listeners(const std::string& message);
    void stop();

    net::io_context& io_;
    GameFolder games_;
    bool check_host_;
    std::uint16_t port_ = 0;
    // A deque leaves its elements in place as it grows; the accept handlers refer to them, so none
    // may be removed once run() has begun.
    std::deque<tcp::acceptor> acceptors_;
    std::vector<tcp::endpoint> bound_;
    net::steady_timer look_timer_;
    net::signal_set signals_;
    std::string start_;
    int looks_ = 0;
    std::vector<std::weak_ptr<Session>> listeners_;
    // Held by each session too, which may outlive the server while the loop is taken down.
    std::shared_ptr<std::size_t> connections_ = std::make_shared<std::size_t>(0);
};

// One connection: a request head read within REQUEST_TIME, its answer, and the next request; or,
// for /events, the versions of the slots each time they change, until the reader goes.
class Session : public std::enable_shared_from_this<Session> {
public:
    // Counted from here to the destructor, so the limit in accept covers sessions that are closed
    // but still held by a pending handler.
    Session(tcp::socket socket, Server& server)
        : stream_(std::move(socket)), server_(server), connections_(server.connections()) {
        ++*connections_;
    }
    ~Session() { --*connections_; }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Apart from the constructor, because shared_from_this works only once a shared_ptr owns the
    // session. From then on the handler of whatever is pending holds it, and it is destroyed when
    // the last one lets go.
    void start() { read_request(); }
    void send_event(std::shared_ptr<const std::string> message) {
        if (!streaming_) return;
        events_.push_back(std::move(message));
        if (events_.size() == 1) write_event();
    }

private:
    void read_request() {
        // A parser reads one message, so each request gets a new one; buffer_ is kept, as it may
        // already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(HEAD_LIMIT);
        stream_.expires_after(REQUEST_TIME);
        http::async_read_header(stream_, buffer_, *parser_,
                                beast::bind_front_handler(&Session::on_request, shared_from_this()));
    }

    void on_request(beast::error_code error, std::size_t head_bytes) {
        // The client has gone, was idle too long or the operation was cancelled: an ordinary end,
        // with no answer to send.
        if (error == http::error::end_of_stream || error == beast::error::timeout ||
            error == net::error::operation_aborted || error == net::error::connection_reset)
            return close();
        // The parser's own limit lets through a head that arrives whole at once; its length is
        // checked here as well.
        if (!error && head_bytes > HEAD_LIMIT) error = http::error::header_limit;
        // Answered with 414 when the request line itself was too long, otherwise with 431; the
        // connection then closes, as it may not be known where a next request would begin.
        if (error == http::error::header_limit || error == http::error::buffer_overflow)
            return send({request_line_too_long() ? http::status::uri_too_long
                                                 : http::status::request_header_fields_too_large,
                         plain_text(request_line_too_long() ? TARGET_TOO_LONG_TEXT : HEAD_TOO_LONG_TEXT)},
                        false, false);
        if (error) return send({http::status::bad_request, plain_text(BAD_REQUEST_TEXT)}, false, false);
        const http::request<http::empty_body>& request = parser_->get();
        const bool head = request.method() == http::verb::head;
        // A request with a body is answered and the connection closed, its body unread.
        const bool keep_alive = request.keep_alive() && parser_->is_done();
        const Answer answer = server_.answer(request);
        // The stream starts only on an ok answer, so the method, target and Host checks in answer
        // hold for it too. A HEAD request falls through and gets headers alone.
        if (answer.status == http::status::ok && find_route(request.target()) == Route{Resource::events, 0} &&
            !head)
            return start_events(request.version());
        version_ = request.version();
        send(answer, head, keep_alive && answer.status != http::status::method_not_allowed);
    }

    // A head too long before its request line was through is a target too long: the parser
    // takes in the request line, then each header line, as each is whole.
    bool request_line_too_long() const { return parser_->get().target().empty(); }

    void set_common_headers(http::response_header<>& response, const Rendered& body) {
        response.set(http::field::content_type, body.type);
        response.set("Content-Security-Policy", body.policy);
        response.set("X-Content-Type-Options", "nosniff");
        response.set(http::field::cache_control, "no-store");
        response.set("Referrer-Policy", "no-referrer");
        response.set("Cross-Origin-Resource-Policy", "same-origin");
        // The older header has to agree with the policy's frame-ancestors: NOTHING_ALLOWED says
        // 'none' and gives DENY, a policy with 'self' gives SAMEORIGIN.
        const bool framed_by_own_pages = body.policy.find("frame-ancestors 'self'") != std::string::npos;
        response.set(http::field::x_frame_options, framed_by_own_pages ? "SAMEORIGIN" : "DENY");
    }

    void send(const Answer& answer, bool head, bool keep_alive) {
        // response_ only points at the bytes, so body_ has to hold them until the write is over.
        body_ = answer.body;
        response_.emplace(answer.status, version_);
        set_common_headers(*response_, *body_);
        if (answer.status == http::status::method_not_allowed)
            response_->set(http::field::allow, "GET, HEAD");
        response_->keep_alive(keep_alive);
        response_->content_length(body_->body.size());
        // For HEAD the length stays that of the full body while no bytes follow: a page of 40000
        // bytes is announced as 40000 and sent as 0.
        response_->body() = {body_->body.data(), head ? 0 : body_->body.size()};
        stream_.expires_after(SEND_TIME);
        http::async_write(stream_, *response_,
                          [self = shared_from_this(), keep_alive](beast::error_code error, std::size_t) {
                              // Released before the next read, so an idle connection does not keep
                              // an old version's page in memory; response_ goes first, as it
                              // points into body_.
                              self->response_.reset();
                              self->body_.reset();
                              if (error || !keep_alive) return self->close();
                              self->read_request();
                          });
    }

    // An event stream: its head, the versions as they are now, then each change.
    void start_events(unsigned version) {
        const auto body = plain_text("");
        auto head = std::make_shared<http::response<http::empty_body>>(http::status::ok, version);
        set_common_headers(*head, *body);
        head->set(http::field::content_type, EVENTS_TYPE);
        head->keep_alive(false);  // the stream ends when the connection does
        streaming_ = true;
        server_.add_listener(shared_from_this());
        stream_.expires_after(SEND_TIME);
        http::async_write(
            stream_, *head, [self = shared_from_this(), head](beast::error_code error, std::size_t) {
                if (error) return self->close();
                // A save may not change for hours, so waiting has no deadline; write_event sets
                // one again for each event.
                self->stream_.expires_never();
                self->wait_for_reader_to_go();
                self->send_event(std::make_shared<const std::string>(self->server_.versions_event()));
            });
    }

    // A reader of a stream sends nothing more: anything it sends, or its end, ends the stream.
    void wait_for_reader_to_go() {
        stream_.async_read_some(
            net::buffer(ignored_),
            [self = shared_from_this()](beast::error_code, std::size_t) { self->close(); });
    }

    void write_event() {
        stream_.expires_after(SEND_TIME);
        net::async_write(stream_, net::buffer(*events_.front()),
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             if (error) return self->close();
                             self->events_.pop_front();
                             if (!self->events_.empty()) self->write_event();
                         });
    }

    void close() {
        streaming_ = false;
        events_.clear();
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_{2 * HEAD_LIMIT};
    std::optional<http::request_parser<http::empty_body>> parser_;
    // 11 stands for HTTP/1.1, used when the very first request cannot be read; after that the last
    // request's version stays.
    unsigned version_ = 11;
    std::shared_ptr<const Rendered> body_;
    std::optional<http::response<http::span_body<const char>>> response_;
    bool streaming_ = false;
    std::deque<std::shared_ptr<const std::string>> events_;
    std::array<char, 64> ignored_;
    Server& server_;
    std::shared_ptr<std::size_t> connections_;
};

// Every refusal is an ordinary Answer with its own text. The Host check comes before the route, so
// a request under another name gets 403 whether or not the target exists.
Answer Server::answer(const http::request_header<>& request) {
    if (request.method() != http::verb::get && request.method() != http::verb::head)
        return {http::status::method_not_allowed, plain_text(METHOD_TEXT)};
    if (request.target().size() > TARGET_LIMIT)
        return {http::status::uri_too_long, plain_text(TARGET_TOO_LONG_TEXT)};
    if (check_host_) {
        const auto host = request.find(http::field::host);
        if (host == request.end() || !names_loopback_server(host->value(), port_))
            return {http::status::forbidden, plain_text(FORBIDDEN_TEXT)};
    }
    const std::optional<Route> route = find_route(request.target());
    if (!route) return {http::status::not_found, plain_text(NOT_FOUND_TEXT)};
    // GameFolder gives a null pointer where there is nothing to show; this turns it into a 404
    // with the given reason.
    const auto found = [](std::shared_ptr<const Rendered> body, std::string_view otherwise) {
        return body ? Answer{http::status::ok, std::move(body)}
                    : Answer{http::status::not_found, plain_text(otherwise)};
    };
    switch (route->resource) {
        case Resource::index:
            return {http::status::ok, render(HTML_TYPE, INDEX_ALLOWED, [&](ReportWriter& out) {
                        write_index_page(out, games_, start_);
                    })};
        case Resource::events:
            // Only a sign that the stream may start: for a GET, on_request starts it and leaves
            // this body unused.
            return {http::status::ok, plain_text("")};
        case Resource::view:
            if (!games_.slot(route->slot).present)
                return {http::status::not_found, plain_text(EMPTY_SLOT_TEXT)};
            return {http::status::ok, render(HTML_TYPE, VIEW_ALLOWED, [&](ReportWriter& out) {
                        write_view_page(out, games_, route->slot, start_);
                    })};
        case Resource::page:
            return found(games_.page(route->slot), EMPTY_SLOT_TEXT);
        case Resource::json:
            return found(games_.json(route->slot), EMPTY_SLOT_TEXT);
        case Resource::changes:
            // Asked in this order, each cause gets its own text: no archive, no save in the slot,
            // or no earlier version to compare with.
            if (!games_.keeps_archive()) return {http::status::not_found, plain_text(NO_ARCHIVE_TEXT)};
            if (!games_.slot(route->slot).present)
                return {http::status::not_found, plain_text(EMPTY_SLOT_TEXT)};
            return found(games_.changes(route->slot), NOTHING_KEPT_BEFORE_TEXT);
        case Resource::history:
            // The slot itself need not hold a save: versions kept of a deleted one are still
            // shown.
            if (!games_.keeps_archive()) return {http::status::not_found, plain_text(NO_ARCHIVE_TEXT)};
            return found(games_.history(route->slot), NOTHING_KEPT_TEXT);
    }
    return {http::status::not_found, plain_text(NOT_FOUND_TEXT)};
}

bool Server::listen(const std::vector<tcp::endpoint>& endpoints) {
    for (tcp::endpoint endpoint : endpoints) {
        if (port_ != 0) endpoint.port(port_);
        tcp::acceptor& acceptor = acceptors_.emplace_back(io_);
        beast::error_code error;
        acceptor.open(endpoint.protocol(), error);
        if (int system_error = 0;
            !error &&
            !claim_listening_port(static_cast<std::intptr_t>(acceptor.native_handle()), system_error))
            error = beast::error_code(system_error, net::error::get_system_category());
        if (!error && endpoint.address().is_v6()) acceptor.set_option(net::ip::v6_only(true), error);
        if (!error) acceptor.bind(endpoint, error);
        if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
        if (error) {
            say("cannot listen on " + endpoint.address().to_string() + " port " +
                std::to_string(endpoint.port()) + ": " + error.message());
            acceptors_.pop_back();
            continue;
        }
        port_ = acceptor.local_endpoint().port();
        bound_.push_back(acceptor.local_endpoint());
    }
    // One working address is enough: a machine without IPv6 still serves 127.0.0.1.
    return !acceptors_.empty();
}

void Server::run() {
    for (tcp::acceptor& acceptor : acceptors_) accept(acceptor);
    look_later();
    signals_.async_wait([this](beast::error_code error, int) {
        if (!error) stop();
    });
    io_.run();
}

void Server::accept(tcp::acceptor& acceptor) {
    acceptor.async_accept([this, &acceptor](beast::error_code error, tcp::socket socket) {
        if (error == net::error::operation_aborted) return;
        if (error) {
            // Without the pause a lasting failure would be met again at once, in a tight loop. The
            // handler holds the timer, which would otherwise be destroyed here and its wait
            // cancelled.
            auto retry = std::make_shared<net::steady_timer>(io_, ACCEPT_RETRY);
            retry->async_wait([this, &acceptor, retry](beast::error_code) { accept(acceptor); });
            return;
        }
        // With 128 sessions alive the next socket is not moved into one and closes when this
        // handler returns.
        if (*connections_ < MOST_CONNECTIONS) std::make_shared<Session>(std::move(socket), *this)->start();
        accept(acceptor);
    });
}

void Server::look_later() {
    // The wait starts again only after a look has ended, so slow looks do not pile up.
    look_timer_.expires_after(LOOK_INTERVAL);
    look_timer_.async_wait([this](beast::error_code error) {
        if (error) return;
        // Readers get the versions after a change; looks_ counts only the looks that found none,
        // since an event sent does a heartbeat's work.
        if (games_.look())
            tell_listeners(versions_event());
        else if (++looks_ % LOOKS_PER_HEARTBEAT == 0)
            tell_listeners(std::string(HEARTBEAT));
        look_later();
    });
}

void Server::tell_listeners(const std::string& message) {
    const auto shared = std::make_shared<const std::string>(message);
    std::erase_if(listeners_, [](const std::weak_ptr<Session>& listener) { return listener.expired(); });
    for (const std::weak_ptr<Session>& listener : listeners_)
        if (const auto session = listener.lock()) session->send_event(shared);
}

void Server::stop() {
    for (tcp::acceptor& acceptor : acceptors_) {
        beast::error_code ignored;
        acceptor.close(ignored);
    }
    look_timer_.cancel();
    // run() returns without waiting for the sessions, so responses and streams under way are cut
    // off.
    io_.stop();
}

std::string url_of(const tcp::endpoint& endpoint) {
    const std::string address = endpoint.address().to_string();
    return "http://" + (endpoint.address().is_v6() ? "[" + address + "]" : address) + ":" +
           std::to_string(endpoint.port()) + "/";
}
}  // namespace

ServeOutcome serve_game_folder(const ServeSettings& settings) {
    std::vector<tcp::endpoint> endpoints;
    if (settings.listen.empty()) {
        endpoints = {{net::ip::address_v4::loopback(), settings.port},
                     {net::ip::address_v6::loopback(), settings.port}};
    } else {
        for (const std::string& given : settings.listen) {
            beast::error_code error;
            // Takes numeric addresses only and looks up no name; one bad address ends the start
            // before anything is bound.
            const net::ip::address address = net::ip::make_address(given, error);
            if (error) {
                say("--listen " + given + ": not a numeric IP address (such as 127.0.0.1, ::1 or 0.0.0.0)");
                return ServeOutcome::bad_address;
            }
            endpoints.emplace_back(address, settings.port);
        }
    }
    const bool loopback_only =
        std::all_of(endpoints.begin(), endpoints.end(),
                    [](const tcp::endpoint& endpoint) { return endpoint.address().is_loopback(); });

    // Writes to a reader that is gone fail with an error rather than ending the server.
    report_broken_pipes_as_write_failures();
    // Declared before the server, so it is destroyed after it: the acceptors, timer and signals
    // need it to the end. Sessions held by unfinished handlers go with it, later than the server.
    net::io_context io(1);
    Server server(io, settings, loopback_only);
    if (!server.listen(endpoints)) return ServeOutcome::could_not_listen;
    // The sockets already listen, so clients that connect during these looks wait to be accepted
    // in run().
    server.look_before_serving();

    std::string where;
    // Built from the bound addresses, not the requested ones, so it shows the real port when 0 was
    // asked for and leaves out those that failed.
    for (const tcp::endpoint& endpoint : server.bound())
        where += where.empty() ? url_of(endpoint) : " and " + url_of(endpoint);
    if (!loopback_only)
        say("WARNING: listening beyond this machine, on " + where +
            ": anyone who can reach it can read every saved game in " + settings.game_folder +
            ", and requests are not checked for the name they were sent to");
    say("serving " + settings.game_folder + " at " + where + " (Ctrl-C stops)");
    server.run();
    return ServeOutcome::stopped;
}
