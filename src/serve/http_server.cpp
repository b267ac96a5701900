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
#include "platform/shown_text.hpp"
#include "platform/stop_signals.hpp"
#include "serve/game_folder.hpp"
#include "serve/host_check.hpp"
#include "serve/routes.hpp"
#include "serve/server_pages.hpp"
#include "web/content_policy.hpp"

namespace {
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;

// Limits that keep one client from holding what the others need.
constexpr std::size_t MOST_CONNECTIONS = 128;  // more are closed as soon as they are accepted
// Event streams have a cap of their own, well below that, so that pages are always served: a new
// stream past it closes the oldest. A stream also ends after its lifetime. The page's
// EventSource connects again by itself either way, and is told the versions as they are then.
constexpr std::size_t MOST_STREAMS = 64;
constexpr auto STREAM_LIFETIME = 10min;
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

// Every answer but 200 is a page of its own: its title, what went wrong, and a way back.
enum class Problem {
    not_found,
    empty_slot,
    no_archive,
    nothing_kept_before,
    nothing_kept,
    forbidden,
    method,
    bad_request,
    two_hosts,
    target_too_long,
    head_too_long,
};
struct ProblemText {
    Problem problem;
    http::status status;
    std::string_view title;
    std::string_view text;
};
// clang-format off
constexpr std::array<ProblemText, 11> PROBLEMS = {{
    {Problem::not_found, http::status::not_found, "Not found",
     "This server answers /, /saves/N, /saves/N/page, /saves/N.json, /saves/N/changes and "
     "/saves/N/history for the slots N = 1 to 9, and nothing else."},
    {Problem::empty_slot, http::status::not_found, "No saved game", "No saved game in this slot."},
    {Problem::no_archive, http::status::not_found, "No versions kept",
     "No versions are kept: start quillmark serve with --archive DIR to keep every version of each save."},
    {Problem::nothing_kept_before, http::status::not_found, "Nothing to compare",
     "No version of this save was kept before this one, so there is nothing to compare it with yet."},
    {Problem::nothing_kept, http::status::not_found, "No versions kept",
     "No version of this save is kept in the archive yet."},
    {Problem::forbidden, http::status::forbidden, "Forbidden",
     "This server answers only requests addressed to "},  // the names it answers follow
    {Problem::method, http::status::method_not_allowed, "Method not allowed",
     "Only GET and HEAD are answered: nothing here can be changed."},
    {Problem::bad_request, http::status::bad_request, "Bad request", "The request is not one of HTTP/1.1."},
    {Problem::two_hosts, http::status::bad_request, "Bad request",
     "A request names its server in one Host header, no more and no less."},
    {Problem::target_too_long, http::status::uri_too_long, "Target too long", "The request's target is too long."},
    {Problem::head_too_long, http::status::request_header_fields_too_large, "Headers too long",
     "The request's headers are too long."},
}};
// clang-format on
static_assert(
    [] {
        for (std::size_t at = 0; at < PROBLEMS.size(); ++at)
            if (static_cast<std::size_t>(PROBLEMS[at].problem) != at) return false;
        return true;
    }(),
    "PROBLEMS is in the order of Problem");
constexpr std::string_view BACK_WORDS = "The saved games of this folder";

void say(std::string_view line) { write_standard_error("quillmark: " + shown_safely(line) + "\n"); }

// An address as a URL writes it: 127.0.0.1, [::1].
std::string host_of(const tcp::endpoint& endpoint) {
    const std::string address = endpoint.address().to_string();
    return endpoint.address().is_v6() ? "[" + address + "]" : address;
}

std::string url_of(const tcp::endpoint& endpoint) {
    return "http://" + host_of(endpoint) + ":" + std::to_string(endpoint.port()) + "/";
}

// What answer decides and send writes. body must be set even for an error, since send reads
// through it unchecked; being shared, it outlives the slot's own pointer when a new version drops
// the page while it is being sent.
struct Answer {
    http::status status;
    std::shared_ptr<const Rendered> body;
};

class Session;

// What the index shows of a slot: it is made again only when one of these changed.
struct IndexFacts {
    bool present = false;
    std::uint64_t version = 0;
    std::uint64_t size = 0;
    std::int64_t modified_ns = 0;
    bool has_previous = false;
    friend bool operator==(const IndexFacts&, const IndexFacts&) = default;
};
using IndexKey = std::array<IndexFacts, LAST_SLOT - FIRST_SLOT + 1>;

class Server {
public:
    Server(net::io_context& io, const ServeSettings& settings)
        : io_(io),
          games_(settings.game_folder, settings.archive, settings.settle_ms),
          look_timer_(io),
          signals_(io),
          start_(std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count())) {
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

    // Listens on each endpoint; every one must be bound unless all_needed is false, when those
    // that cannot be are said and left out. Then the Host rule is that of the addresses bound.
    bool listen(const std::vector<tcp::endpoint>& endpoints, bool all_needed);
    void run();

    std::uint16_t port() const { return port_; }
    const std::vector<tcp::endpoint>& bound() const { return bound_; }
    bool checks_host() const { return check_host_; }
    Answer answer(const http::request_header<>& request);
    Answer problem(Problem problem) const;
    // A new event stream; past the cap, the oldest is closed.
    void add_listener(const std::shared_ptr<Session>& session);
    std::string versions_event() const { return "data: " + slot_versions(games_, start_) + "\n\n"; }
    const std::shared_ptr<std::size_t>& connections() const { return connections_; }

private:
    void make_problem_pages();
    std::shared_ptr<const Rendered> index_page();
    std::shared_ptr<const Rendered> view_page(std::size_t slot);
    void accept(tcp::acceptor& acceptor);
    void look_later();
    void tell_listeners(const std::string& message);
    void stop();

    net::io_context& io_;
    GameFolder games_;
    bool check_host_ = true;
    std::vector<std::string> host_names_;  // the addresses bound, as a URL writes them
    std::uint16_t port_ = 0;
    std::deque<tcp::acceptor> acceptors_;
    std::vector<tcp::endpoint> bound_;
    net::steady_timer look_timer_;
    net::signal_set signals_;
    std::string start_;
    int looks_ = 0;
    std::deque<std::weak_ptr<Session>> listeners_;  // oldest first
    std::array<std::shared_ptr<const Rendered>, PROBLEMS.size()> problem_pages_;
    // The index and each slot's view, with what they were made of.
    std::shared_ptr<const Rendered> index_;
    IndexKey index_key_;
    std::array<std::shared_ptr<const Rendered>, LAST_SLOT - FIRST_SLOT + 1> views_;
    IndexKey view_keys_;
    // Held by each session too, which may outlive the server while the loop is taken down.
    std::shared_ptr<std::size_t> connections_ = std::make_shared<std::size_t>(0);
};

// One connection: a request head read within REQUEST_TIME, its answer, and the next request; or,
// for /events, the versions of the slots each time they change, until the reader goes, the
// stream's lifetime ends or a newer stream takes its place.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, Server& server)
        : stream_(std::move(socket)),
          lifetime_(stream_.get_executor()),
          server_(server),
          connections_(server.connections()) {
        ++*connections_;
    }
    ~Session() { --*connections_; }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void start() { read_request(); }
    bool streaming() const { return streaming_; }
    void send_event(std::shared_ptr<const std::string> message) {
        if (!streaming_) return;
        events_.push_back(std::move(message));
        if (events_.size() == 1) write_event();
    }

    void close() {
        streaming_ = false;
        events_.clear();
        lifetime_.cancel();
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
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
        if (error == http::error::end_of_stream || error == beast::error::timeout ||
            error == net::error::operation_aborted || error == net::error::connection_reset)
            return close();
        // The parser's own limit lets through a head that arrives whole at once; its length is
        // checked here as well.
        if (!error && head_bytes > HEAD_LIMIT) error = http::error::header_limit;
        if (error == http::error::header_limit || error == http::error::buffer_overflow)
            return send(
                server_.problem(request_line_too_long() ? Problem::target_too_long : Problem::head_too_long),
                false, false);
        if (error) return send(server_.problem(Problem::bad_request), false, false);
        const http::request<http::empty_body>& request = parser_->get();
        const bool head = request.method() == http::verb::head;
        // A request with a body is answered and the connection closed, its body unread.
        const bool keep_alive = request.keep_alive() && parser_->is_done();
        const Answer answer = server_.answer(request);
        version_ = request.version();
        if (answer.status == http::status::ok && find_route(request.target()) == Route{Resource::events, 0})
            return head ? send_events_head_only() : start_events();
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

    // An event stream's head, the same for GET and HEAD: no length, the stream ends when the
    // connection does.
    std::shared_ptr<http::response<http::empty_body>> events_head() {
        const Rendered nothing{{}, std::string(NOTHING_ALLOWED), EVENTS_TYPE};
        auto head = std::make_shared<http::response<http::empty_body>>(http::status::ok, version_);
        set_common_headers(*head, nothing);
        head->keep_alive(false);
        return head;
    }

    void send_events_head_only() {
        const auto head = events_head();
        stream_.expires_after(SEND_TIME);
        http::async_write(stream_, *head, [self = shared_from_this(), head](beast::error_code, std::size_t) {
            self->close();
        });
    }

    // An event stream: its head, the versions as they are now, then each change.
    void start_events() {
        const auto head = events_head();
        streaming_ = true;
        server_.add_listener(shared_from_this());
        lifetime_.expires_after(STREAM_LIFETIME);
        lifetime_.async_wait([self = shared_from_this()](beast::error_code error) {
            if (!error) self->close();
        });
        stream_.expires_after(SEND_TIME);
        http::async_write(
            stream_, *head, [self = shared_from_this(), head](beast::error_code error, std::size_t) {
                if (error || !self->streaming_) return self->close();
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

    // The message being written is held by its handler: a stream closed meanwhile (its reader
    // gone, or a newer stream in its place) drops the messages still to be written, not this one.
    void write_event() {
        stream_.expires_after(SEND_TIME);
        std::shared_ptr<const std::string> message = events_.front();
        net::async_write(stream_, net::buffer(*message),
                         [self = shared_from_this(), message](beast::error_code error, std::size_t) {
                             if (error || !self->streaming_) return self->close();
                             self->events_.pop_front();
                             if (!self->events_.empty()) self->write_event();
                         });
    }

    beast::tcp_stream stream_;
    net::steady_timer lifetime_;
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

Answer Server::problem(Problem problem) const {
    const auto at = static_cast<std::size_t>(problem);
    return {PROBLEMS[at].status, problem_pages_[at]};
}

// Every problem's page, made once its addresses are known.
void Server::make_problem_pages() {
    std::string names = "localhost";
    for (std::size_t at = 0; at < host_names_.size(); ++at)
        names += (at + 1 == host_names_.size() ? " or " : ", ") + host_names_[at];
    const std::string own_url = bound_.empty() ? "/" : url_of(bound_.front());
    for (std::size_t at = 0; at < PROBLEMS.size(); ++at) {
        const ProblemText& problem = PROBLEMS[at];
        std::string text(problem.text);
        // A request to another name is sent the server's own address to go to instead.
        const bool elsewhere = problem.problem == Problem::forbidden;
        if (elsewhere) text += names + " with its port.";
        problem_pages_[at] = render(HTML_TYPE, ERROR_ALLOWED, [&](OutputWriter& out) {
            write_error_page(out, problem.title, text, elsewhere ? own_url : "/",
                             elsewhere ? own_url : BACK_WORDS);
        });
    }
}

Answer Server::answer(const http::request_header<>& request) {
    // One Host header, no more; and one at all in HTTP/1.1, which requires it.
    const std::size_t hosts = request.count(http::field::host);
    if (hosts > 1 || (hosts == 0 && request.version() >= 11)) return problem(Problem::two_hosts);
    if (request.method() != http::verb::get && request.method() != http::verb::head)
        return problem(Problem::method);
    if (request.target().size() > TARGET_LIMIT) return problem(Problem::target_too_long);
    if (check_host_) {
        const auto host = request.find(http::field::host);
        if (host == request.end() || !names_loopback_server(host->value(), port_, host_names_))
            return problem(Problem::forbidden);
    }
    const std::optional<Route> route = find_route(request.target());
    if (!route) return problem(Problem::not_found);
    const auto found = [this](std::shared_ptr<const Rendered> body, Problem otherwise) {
        return body ? Answer{http::status::ok, std::move(body)} : problem(otherwise);
    };
    switch (route->resource) {
        case Resource::index:
            return {http::status::ok, index_page()};
        case Resource::events:
            return {http::status::ok, nullptr};
        case Resource::view:
            return found(view_page(route->slot), Problem::empty_slot);
        case Resource::page:
            return found(games_.page(route->slot), Problem::empty_slot);
        case Resource::json:
            return found(games_.json(route->slot), Problem::empty_slot);
        case Resource::changes:
            if (!games_.keeps_archive()) return problem(Problem::no_archive);
            if (!games_.slot(route->slot).present) return problem(Problem::empty_slot);
            return found(games_.changes(route->slot), Problem::nothing_kept_before);
        case Resource::history:
            if (!games_.keeps_archive()) return problem(Problem::no_archive);
            return found(games_.history(route->slot), Problem::nothing_kept);
    }
    return problem(Problem::not_found);
}

IndexFacts facts_of(const SlotState& slot) {
    return {slot.present, slot.version, slot.size, slot.modified_ns, slot.previous != nullptr};
}

// The index from memory, made again once what it shows of any slot changed.
std::shared_ptr<const Rendered> Server::index_page() {
    IndexKey key;
    for (std::size_t number = FIRST_SLOT; number <= LAST_SLOT; ++number)
        key[number - FIRST_SLOT] = facts_of(games_.slot(number));
    if (!index_ || key != index_key_) {
        index_ = render(HTML_TYPE, INDEX_ALLOWED,
                        [&](OutputWriter& out) { write_index_page(out, games_, start_); });
        index_key_ = key;
    }
    return index_;
}

std::shared_ptr<const Rendered> Server::view_page(std::size_t number) {
    const SlotState& slot = games_.slot(number);
    if (!slot.present) return nullptr;
    std::shared_ptr<const Rendered>& view = views_[number - FIRST_SLOT];
    IndexFacts& key = view_keys_[number - FIRST_SLOT];
    if (!view || facts_of(slot) != key) {
        view = render(HTML_TYPE, VIEW_ALLOWED,
                      [&](OutputWriter& out) { write_view_page(out, games_, number, start_); });
        key = facts_of(slot);
    }
    return view;
}

bool Server::listen(const std::vector<tcp::endpoint>& endpoints, bool all_needed) {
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
            if (all_needed) return false;
            continue;
        }
        port_ = acceptor.local_endpoint().port();
        bound_.push_back(acceptor.local_endpoint());
    }
    if (acceptors_.empty()) return false;
    // The Host rule is that of the addresses that listen: on loopback only, a request must name
    // one of them (or localhost).
    check_host_ = std::all_of(bound_.begin(), bound_.end(),
                              [](const tcp::endpoint& endpoint) { return endpoint.address().is_loopback(); });
    for (const tcp::endpoint& endpoint : bound_) host_names_.push_back(host_of(endpoint));
    make_problem_pages();
    return true;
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

void Server::add_listener(const std::shared_ptr<Session>& session) {
    std::erase_if(listeners_, [](const std::weak_ptr<Session>& listener) {
        const auto held = listener.lock();
        return !held || !held->streaming();
    });
    while (listeners_.size() >= MOST_STREAMS) {
        if (const auto oldest = listeners_.front().lock()) oldest->close();
        listeners_.pop_front();
    }
    listeners_.push_back(session);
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
    io_.stop();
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
            const net::ip::address address = net::ip::make_address(given, error);
            if (error) {
                say("--listen " + given + ": not a numeric IP address (such as 127.0.0.1, ::1 or 0.0.0.0)");
                return ServeOutcome::bad_address;
            }
            endpoints.emplace_back(address, settings.port);
        }
    }

    // Writes to a reader that is gone fail with an error rather than ending the server.
    report_broken_pipes_as_write_failures();
    net::io_context io(1);
    Server server(io, settings);
    // Every address given must listen; of the two loopback addresses taken by default, one is
    // enough (a system may have no IPv6).
    if (!server.listen(endpoints, !settings.listen.empty())) return ServeOutcome::could_not_listen;
    server.look_before_serving();

    std::string where;
    for (const tcp::endpoint& endpoint : server.bound())
        where += where.empty() ? url_of(endpoint) : " and " + url_of(endpoint);
    if (!server.checks_host())
        say("WARNING: listening beyond this machine, on " + where +
            ": anyone who can reach it can read every saved game in " + settings.game_folder +
            ", and requests are not checked for the name they were sent to");
    say("serving " + settings.game_folder + " at " + where + " (Ctrl-C stops)");
    server.run();
    return ServeOutcome::stopped;
}
