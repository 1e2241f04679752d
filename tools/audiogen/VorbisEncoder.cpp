/*
 * Turns planar float samples into a complete Ogg Vorbis stream held in memory. Samples go to the
 * analysis state in chunks, finished blocks become packets, and packets are gathered into pages
 * that are appended to the result. The three header packets must go in before any audio, and the
 * end must be signalled before the last flush.
 */
#include "audiogen/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace stratum {

namespace {

void append_page(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> VorbisEncoder::encode(const SoundBuffer& sound, float quality, std::uint32_t serial,
                                                 const std::string& title) {
    std::vector<unsigned char> out;
    const int channels = sound.channel_count();
    if (sound.frames() == 0 || channels < 1 || channels > 2) return out;

    vorbis_info vi;
    vorbis_info_init(&vi);
    // On refusal only the info struct has been set up, so it alone is cleared.
    if (vorbis_encode_init_vbr(&vi, channels, sound.sample_rate(), quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    if (!title.empty()) vorbis_comment_add_tag(&vc, "TITLE", title.c_str());

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The mask keeps the serial within 31 bits, so the cast to int cannot turn negative.
    ogg_stream_init(&os, static_cast<int>(serial & 0x7fffffff));

    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comment, &header_code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comment);
    ogg_stream_packetin(&os, &header_code);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) append_page(out, page);

    // Moves every block that is ready through analysis and bitrate management into pages. It runs
    // after each write; pageout emits only filled pages, so a partial one waits for more packets.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) append_page(out, page);
            }
        }
    };

    constexpr std::size_t kChunk = 4096;
    const std::size_t total = sound.frames();
    for (std::size_t done = 0; done < total; done += kChunk) {
        const std::size_t n = std::min(kChunk, total - done);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (int c = 0; c < channels; ++c) {
            const float* src = sound.channel(c).data() + done;
            std::copy(src, src + n, buffer[c]);
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    // A count of zero tells libvorbis the input has ended; the drain after it collects the
    // remaining blocks and the final packet.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &page) != 0) append_page(out, page);

    // Torn down in reverse order of setup, since the block refers to the analysis state and that
    // state to the info.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace stratum
