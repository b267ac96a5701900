// Content-Security-Policy from the hashes of a page's inline style sheets and scripts.
#include "web/content_policy.hpp"

#include <nettle/base64.h>
#include <nettle/sha2.h>

#include <array>
#include <cstdint>

namespace {
// The tags are matched as exact text, so an element whose opening tag carries attributes is not
// found and gets no hash.
struct InlineKind {
    std::string_view open;
    std::string_view close;
    std::string_view directive;
};
constexpr std::array<InlineKind, 2> INLINE_KINDS = {{
    {"<style>", "</style>", "style-src"},
    {"<script>", "</script>", "script-src"},
}};

// 'sha256-BASE64' of the text, as a policy names an inline element.
std::string hash_source(std::string_view text) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest;
    sha256_digest(&context, digest.size(), digest.data());
    // A 32-byte digest encodes to 44 characters with no terminating NUL, so the string below is
    // built with an explicit size.
    std::array<char, BASE64_ENCODE_RAW_LENGTH(SHA256_DIGEST_SIZE)> encoded;
    base64_encode_raw(encoded.data(), digest.size(), digest.data());
    return "'sha256-" + std::string(encoded.data(), encoded.size()) + "'";
}
}  // namespace

std::string content_policy(std::string_view html, std::string_view allowed) {
    std::string policy = "default-src 'none'";
    for (const InlineKind& kind : INLINE_KINDS) {
        std::string sources;
        for (std::size_t at = html.find(kind.open); at != std::string_view::npos;
             at = html.find(kind.open, at)) {
            // The hash must cover exactly the bytes between the tags, whitespace and line breaks
            // included, or the browser refuses the element.
            const std::size_t start = at + kind.open.size();
            const std::size_t end = html.find(kind.close, start);
            if (end == std::string_view::npos) break;
            sources += ' ';
            sources += hash_source(html.substr(start, end - start));
            at = end + kind.close.size();
        }
        // A kind with no element gets no directive and falls back to default-src 'none', which
        // blocks it.
        if (sources.empty()) continue;
        policy += "; ";
        policy += kind.directive;
        policy += sources;
    }
    // These two directives do not fall back to default-src, so they are spelled out.
    policy += "; base-uri 'none'; form-action 'none'; ";
    // Appended verbatim, so it must be whole directives; browsers ignore a repeat of one already
    // named above.
    policy += allowed;
    return policy;
}
