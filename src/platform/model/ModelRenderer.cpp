/*
 * Draws box models into a picture with a depth buffer and no perspective. begin clears the picture
 * and the depths, draw may then run several times so that models hide one another correctly, and
 * finish applies the effects once to the combined result. For each box, draw projects eight
 * corners and hands three per visible face to draw_face, which fills the parallelogram row by row.
 * The target is held by pointer from begin to finish, so it must stay alive and keep its size in
 * between.
 */
#include "platform/model/ModelRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace stratum {

namespace {

// Corners of a box by bits: 1 = max x, 2 = max y, 4 = max z.
// Per face: the corners at the picture's top-left, top-right and bottom-left
// of its rectangle (see FaceUv), and the outward normal.
struct FaceCorners {
    int top_left, top_right, bottom_left;
    Vec3 normal;
};
// Entry 6 is 2 + 4: smallest x, largest y and z, the front's top-left corner. The corner order
// also fixes the sign of the area that draw_face uses to tell front from back, so swapping two
// corners would both mirror the picture and cull the wrong side.
constexpr std::array<FaceCorners, FACE_COUNT> FACE_CORNERS = {{
    {6, 7, 4, {0, 0, 1}},   // front
    {3, 2, 1, {0, 0, -1}},  // back
    {2, 6, 0, {-1, 0, 0}},  // right (the model's own right, -x)
    {7, 3, 5, {1, 0, 0}},   // left (+x)
    {2, 3, 6, {0, 1, 0}},   // top
    {4, 5, 0, {0, -1, 0}},  // bottom
}};

// Pixel centres on a face edge are taken by both neighbours (depth decides),
// so two boxes that meet leave no seam.
constexpr double EDGE_SLACK = 1e-4;

// Checks that the buffer really holds four bytes per pixel, since the loops index it by width and
// height alone.
bool image_usable(const Image& img) {
    return !img.empty() && img.pixels.size() >= static_cast<std::size_t>(img.width) * img.height * 4;
}

}  // namespace

void ModelRenderer::begin(Image& target) {
    // An unusable target leaves the pointer null, which turns the following draw and finish calls
    // into no-ops.
    target_ = image_usable(target) ? &target : nullptr;
    if (!target_) return;
    std::fill(target.pixels.begin(), target.pixels.end(), std::uint8_t{0});
    // A larger z is nearer the viewer, so minus infinity lets the first finite depth at each pixel
    // win.
    depth_.assign(static_cast<std::size_t>(target.width) * target.height, -std::numeric_limits<float>::infinity());
}

void ModelRenderer::finish() {
    if (target_) effects_.apply(*target_);
    target_ = nullptr;
}

void ModelRenderer::render(const BoxModel& model, const ModelCamera& camera, Image& target) {
    begin(target);
    draw(model, camera);
    finish();
}

void ModelRenderer::draw(const BoxModel& model, const ModelCamera& camera, const Transform& placement) {
    // Written as a negated comparison, the placement test also rejects a NaN scale.
    if (!target_ || !std::isfinite(camera.scale) || camera.scale <= 0 || !(placement.scale > 0)) return;
    // The placement acts first and the camera's turn second. The camera's scale is left out here
    // and multiplies only x and y at projection, so depth stays independent of the zoom.
    const Transform view = Transform{camera.rotation(), {}, 1.0} * placement;
    const Vec3 light = light_direction.normalized();
    model.bone_transforms(bones_);

    const auto& bones = model.bones();
    for (std::size_t b = 0; b < bones.size(); ++b) {
        const Transform t = view * bones_[b];
        for (const ModelBox& box : bones[b].boxes) {
            const Vec3 lo = box.origin - Vec3{box.inflate, box.inflate, box.inflate};
            const Vec3 hi = box.origin + box.size + Vec3{box.inflate, box.inflate, box.inflate};
            std::array<Corner, 8> corners;
            for (int i = 0; i < 8; ++i) {
                const Vec3 p = t.apply({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
                // y is subtracted because picture rows grow downward while the model's y grows
                // upward.
                corners[static_cast<std::size_t>(i)] = {camera.center_x + p.x * camera.scale,
                                                        camera.center_y - p.y * camera.scale, p.z};
            }
            // A slot out of range gives a null texture, and the face is then drawn in plain white.
            const BoxModel::Texture* texture =
                box.texture >= 0 && box.texture < static_cast<int>(model.textures().size())
                    ? &model.textures()[static_cast<std::size_t>(box.texture)]
                    : nullptr;
            for (int f = 0; f < FACE_COUNT; ++f) {
                const FaceUv& uv = box.uv[static_cast<std::size_t>(f)];
                if (!uv.visible()) continue;
                const FaceCorners& fc = FACE_CORNERS[static_cast<std::size_t>(f)];
                int shade = 256;
                if (shading && box.shaded) {
                    // The normal is turned with the bone and camera, so the light stays fixed
                    // relative to the viewer. Shade counts in 256ths: an ambient of 0.6 and `lit`
                    // of 0.5 give 204.8, rounded to 205, which later takes a channel of 200 to
                    // 160.
                    const double lit = std::max(0.0, Vec3::dot(t.apply_direction(fc.normal), light));
                    shade = static_cast<int>(std::lround(256 * (ambient + (1 - ambient) * lit)));
                    shade = std::clamp(shade, 0, 256);
                }
                draw_face(corners[static_cast<std::size_t>(fc.top_left)], corners[static_cast<std::size_t>(fc.top_right)],
                          corners[static_cast<std::size_t>(fc.bottom_left)], uv, texture, box.double_sided, shade);
            }
        }
    }
}

void ModelRenderer::draw_face(const Corner& p0, const Corner& p1, const Corner& p3, const FaceUv& uv,
                              const BoxModel::Texture* texture, bool double_sided, int shade) {
    Image& img = *target_;
    const int width = img.width, height = img.height;
    if (!std::isfinite(uv.x + uv.y + uv.w + uv.h)) return;

    // The face is the parallelogram p0 + s·(p1 - p0) + t·(p3 - p0), s and t in [0, 1].
    const double ax = p1.x - p0.x, ay = p1.y - p0.y;
    const double bx = p3.x - p0.x, by = p3.y - p0.y;
    // This is the parallelogram's signed area in the picture. With p1 to the right of p0 and p3
    // below it, the area is positive, which marks a face seen from outside.
    const double det = ax * by - ay * bx;
    if (!std::isfinite(det) || std::fabs(det) < 1e-9) return;  // edge-on
    if (det < 0 && !double_sided) return;                       // seen from behind
    const double inv = 1.0 / det;
    // These are the entries of the inverse 2×2 matrix: how much s and t change per pixel step in x
    // and y. They are constant over the face because the projection is orthographic, so no
    // division per pixel is needed.
    const double s_dx = by * inv, s_dy = -bx * inv;
    const double t_dx = -ay * inv, t_dy = ax * inv;
    const double dz_s = p1.z - p0.z, dz_t = p3.z - p0.z;

    const double p2x = p1.x + bx, p2y = p1.y + by;
    const double min_y = std::min({p0.y, p1.y, p3.y, p2y}), max_y = std::max({p0.y, p1.y, p3.y, p2y});
    const double min_x = std::min({p0.x, p1.x, p3.x, p2x}), max_x = std::max({p0.x, p1.x, p3.x, p2x});
    if (max_x < 0 || max_y < 0 || min_x > width || min_y > height) return;
    // Clamped as reals first: a corner far off the picture must not overflow an int.
    const int row0 = static_cast<int>(std::max(0.0, std::ceil(min_y - 0.5)));
    // Rows count when their centre lies between the edges: a span from 2.3 to 5.6 gives rows 2 to
    // 5, with centres 2.5 to 5.5. If no centre falls inside, row1 ends up below row0 and the loop
    // is skipped.
    const int row1 = static_cast<int>(std::min(height - 1.0, std::floor(max_y - 0.5)));

    // Texel lookup: column = floor(u0 + s · du), clamped to the face's rectangle.
    const Image* tex = texture && image_usable(texture->image) ? &texture->image : nullptr;
    double u0 = 0, du = 0, v0 = 0, dv = 0;
    int col_lo = 0, col_hi = 0, row_lo = 0, row_hi = 0;
    if (tex) {
        // Converts UV units to texels of the actual picture: a 128-wide skin in a 64-wide space
        // gives a factor of 2.
        const double kx = texture->uv_width > 0 ? tex->width / texture->uv_width : 1.0;
        const double ky = texture->uv_height > 0 ? tex->height / texture->uv_height : 1.0;
        // A flipped face starts at the far edge and walks back with a negative step.
        u0 = (uv.flip_x ? uv.x + uv.w : uv.x) * kx;
        du = (uv.flip_x ? -uv.w : uv.w) * kx;
        v0 = (uv.flip_y ? uv.y + uv.h : uv.y) * ky;
        dv = (uv.flip_y ? -uv.h : uv.h) * ky;
        auto to_index = [](double v, int lo, int hi) {
            return static_cast<int>(std::clamp(std::isfinite(v) ? v : 0.0, double(lo), double(hi)));
        };
        // These limits keep lookups inside the face's own rectangle. With a factor of 2, x 8 and
        // width 8 cover columns 16 to 31; at s = 1 the lookup would reach 32, a texel of the
        // neighbouring face, and is clamped to 31.
        col_lo = to_index(std::floor(uv.x * kx), 0, tex->width - 1);
        col_hi = to_index(std::ceil((uv.x + uv.w) * kx) - 1, col_lo, tex->width - 1);
        row_lo = to_index(std::floor(uv.y * ky), 0, tex->height - 1);
        row_hi = to_index(std::ceil((uv.y + uv.h) * ky) - 1, row_lo, tex->height - 1);
    }

    const bool tint = texture && texture->modulate != Rgba{255, 255, 255, 255};

    for (int y = row0; y <= row1; ++y) {
        const double py = y + 0.5 - p0.y;
        // s and t at the centre of pixel column 0 of this row.
        const double s_row = (0.5 - p0.x) * s_dx + py * s_dy;
        const double t_row = (0.5 - p0.x) * t_dx + py * t_dy;
        double lo = 0, hi = width - 1;
        bool inside = true;
        // Narrows lo..hi to the columns where f0 + x · fx stays within 0 to 1, give or take the
        // slack. For f0 = -0.25 and fx = 0.125 that is columns 2 to 10.
        auto clip = [&](double f0, double fx) {
            // The coordinate is practically constant along the row, so the whole row is either in
            // or out, and dividing by fx would blow up.
            if (std::fabs(fx) < 1e-12) {
                inside = inside && f0 >= -EDGE_SLACK && f0 <= 1 + EDGE_SLACK;
                return;
            }
            double a = (-EDGE_SLACK - f0) / fx, b = (1 + EDGE_SLACK - f0) / fx;
            // A negative slope yields the two limits in reverse order.
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        clip(s_row, s_dx);
        clip(t_row, t_dx);
        if (!inside || lo > hi) continue;
        // lo and hi already lie within the picture, so the casts can't overflow. A span without a
        // pixel centre, such as 2.3 to 2.7, gives x0 = 3 and x1 = 2 and draws nothing.
        const int x0 = static_cast<int>(std::ceil(lo)), x1 = static_cast<int>(std::floor(hi));

        std::uint8_t* row_px = &img.pixels[static_cast<std::size_t>(y) * width * 4];
        float* row_depth = &depth_[static_cast<std::size_t>(y) * width];
        for (int x = x0; x <= x1; ++x) {
            // The slack may let s or t stray slightly outside the face; clamping stops depth and
            // texels from being extrapolated.
            const double s = std::clamp(s_row + x * s_dx, 0.0, 1.0);
            const double t = std::clamp(t_row + x * t_dx, 0.0, 1.0);
            const float z = static_cast<float>(p0.z + s * dz_s + t * dz_t);
            // The strict comparison keeps the earlier pixel when depths are equal, and the
            // negation drops a NaN depth.
            if (!(z > row_depth[x])) continue;
            std::uint8_t r = 255, g = 255, b = 255, a = 255;
            // Clear texels leave the loop before the depth is written, so a farther face drawn
            // later can still show through the hole.
            if (tex) {
                const int cx = static_cast<int>(std::clamp(std::floor(u0 + s * du), double(col_lo), double(col_hi)));
                const int cy = static_cast<int>(std::clamp(std::floor(v0 + t * dv), double(row_lo), double(row_hi)));
                const std::uint8_t* texel = &tex->pixels[(static_cast<std::size_t>(cy) * tex->width + cx) * 4];
                r = texel[0], g = texel[1], b = texel[2], a = texel[3];
                if (a == 0) continue;  // a hole in the skin
            }
            if (tint) {
                r = static_cast<std::uint8_t>(r * texture->modulate.r / 255);
                g = static_cast<std::uint8_t>(g * texture->modulate.g / 255);
                b = static_cast<std::uint8_t>(b * texture->modulate.b / 255);
                a = static_cast<std::uint8_t>(a * texture->modulate.a / 255);
                if (a == 0) continue;
            }
            if (shade != 256) {
                r = static_cast<std::uint8_t>((r * shade) >> 8);
                g = static_cast<std::uint8_t>((g * shade) >> 8);
                b = static_cast<std::uint8_t>((b * shade) >> 8);
            }
            std::uint8_t* out = row_px + static_cast<std::size_t>(x) * 4;
            if (a == 255) {
                out[0] = r, out[1] = g, out[2] = b, out[3] = 255;
            } else {
                // Partly clear texels are laid over what is already there.
                const int ia = a, keep = 255 - a;
                // Colours are stored unmultiplied, hence the division by the combined alpha below.
                // A channel of 200 at alpha 128 over an opaque 100 gives 38300 / 255 = 150 and
                // alpha 255; over an empty pixel it stays 200 with alpha 128.
                const int out_a = ia + out[3] * keep / 255;
                for (int c = 0; c < 3; ++c) {
                    const int src = c == 0 ? r : c == 1 ? g : b;
                    const int num = src * ia + out[c] * out[3] * keep / 255;
                    out[c] = static_cast<std::uint8_t>(out_a > 0 ? num / out_a : 0);
                }
                out[3] = static_cast<std::uint8_t>(out_a);
            }
            // Partly clear pixels claim the depth too, so whatever should show through them has to
            // be drawn first.
            row_depth[x] = z;
        }
    }
}

}  // namespace stratum
