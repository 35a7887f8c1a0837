/*
 * Checks textures and render targets by their pixels: what a file decodes to, what a blit leaves
 * in a target and what a finished picture shows. Row 0 is the bottom row in textures, images and
 * pictures alike. Texture writes stay in the texture's own copy until Apply hands them to the
 * device, so several tests look at the picture on both sides of that call.
 */
#include <tinyexr.h>

#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gfx/textures/texture_3d.h"
#include "support/drawing_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using TextureTest = DrawingTest;

// Red and green above blue and a transparent white, from another encoder.
Bytes ForeignPng() {
  return crypto::FromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAE0lEQVR4nGP4z8DwHwyBNAgwAABIyQj4ccUx4AAAAABJRU5ErkJggg==");
}

TEST_F(TextureTest, DecodesFromTheTopAndKeepsItsPixelsWhenAFileIsBad) {
  // Starts at 8 by 8 without alpha, so the width of 2 and the alpha of 0 read below show that
  // LoadImage replaces both size and format.
  const auto texture = New<Texture2D>(8, 8, ParseTextureFormat("RGB24"));
  Bytes file = ForeignPng();
  ASSERT_TRUE(texture->LoadImage(file));
  // 45 bytes still hold the 8-byte PNG signature and the 25-byte header chunk, so the data is
  // recognised as PNG and fails as damaged, not as an unknown type.
  file.resize(45);
  EXPECT_FALSE(texture->LoadImage(file));
  EXPECT_FALSE(texture->LoadImage(AsBytes("GIF89a")));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("damaged"), HasSubstr("neither PNG nor JPEG")));

  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->GetPixel(0, 1), Color::Red());
  EXPECT_EQ(texture->GetPixel(0, 0), Color::Blue());
  // Coordinates outside the texture wrap around: on 2 by 2, (-1, 2) reads (1, 0), the transparent
  // white.
  EXPECT_EQ(texture->GetPixel(-1, 2), Color::White().WithAlpha(0));
  EXPECT_THROW(ParseTextureFormat("RGB25"), Error);
  EXPECT_THROW(New<Texture2D>(0, 4), Error);
}

TEST_F(TextureTest, EncodesPngJpegAndExr) {
  Image image = Image::Filled(16, 32, {255, 0, 0});
  // Paints the lower 16 rows. The edge at row 16 falls between JPEG blocks, so the colours don't
  // bleed into each other, and alpha 51 of 255 is the 0.2 expected from the EXR.
  std::fill_n(image.pixels.begin(), 16 * 16, Color32{0, 0, 255, 51});
  EXPECT_EQ(Image::Decode(image.EncodePng()).pixels, image.pixels);
  EXPECT_EQ(CountDifferences(Image::Decode(image.EncodeJpeg(95)), image, 0.05f), 0);

  const Bytes exr = image.EncodeExr();
  float* rgba = nullptr;
  int width = 0, height = 0;
  ASSERT_EQ(LoadEXRFromMemory(&rgba, &width, &height, exr.data(), exr.size(), nullptr), TINYEXR_SUCCESS);
  // EXR data starts with the top row, so the first pixel is opaque red and the last value is the
  // alpha of a blue pixel.
  EXPECT_THAT(std::vector(rgba, rgba + 4), ElementsAre(1, 0, 0, 1));
  EXPECT_NEAR(rgba[width * height * 4 - 1], 0.2f, 1e-3);
  free(rgba);
}

TEST_F(TextureTest, WritesShowOnceApplied) {
  const auto texture = New<Texture2D>(4, 4, TextureFormat::RGB24);
  texture->SetFilterMode(FilterMode::Point);
  MakeSquare(Color::White(), {}, 4)->sharedMaterial()->SetMainTexture(texture);
  // Draws once so that the write below can't reach the device as part of the texture's first
  // upload.
  NextPicture();
  texture->SetPixel(3, 2, Color::Red().WithAlpha(0));
  EXPECT_EQ(CountPixels(NextPicture(), Color::Red()), 0);
  texture->Apply();
  // The square spans 4 units at 10 pixels each around (80, 50), so it starts at (60, 30) and texel
  // (3, 2) lies at (60 + 30, 30 + 20). RGB24 keeps no alpha, so the texel written with alpha 0
  // reads back as 1.
  EXPECT_EQ(FindPixels(NextPicture(), Color::Red()), (Rect{90, 50, 10, 10}));
  EXPECT_EQ(texture->GetPixel(3, 2).a, 1);

  // Copies screen columns 89 and 90 into texels 0 and 1, and red begins at 90. Starting at 159
  // would need column 160 of a picture 160 wide.
  texture->ReadPixels({89, 50, 2, 1});
  EXPECT_EQ(texture->GetPixel(1, 0), Color::Red());
  EXPECT_THROW(texture->ReadPixels({159, 0, 2, 1}), Error);
  EXPECT_THROW(texture->SetPixels(3, 3, 2, 1, std::vector<Color32>(2)), Error);
}

TEST_F(TextureTest, HalfFloatTargetsHoldMoreThanOne) {
  const Ref<Material> scale = MakeMaterialFromSource(
      "@shader Scale\n@property _MainTex texture white\n@property _By float 4\n@fragment\n"
      "void main() { fragColor = texture(_MainTex, vUV) * _By; }");
  // The first blit, with no source, scales white by 4, and the second scales the target's own
  // content by 0.2. Half floats keep the 4 and end at 0.8; ARGB32 clamps it to 1 and ends at 0.2.
  for (const auto& [format, left] :
       {std::pair(RenderTextureFormat::ARGBHalf, 0.8f), {RenderTextureFormat::ARGB32, 0.2f}}) {
    const ScopedTarget target(4, 4, 0, format);
    scale->SetFloat("_By", 4);
    Graphics::Blit(nullptr, target, scale);
    scale->SetFloat("_By", 0.2f);
    Graphics::Blit(target, target, scale);
    EXPECT_THAT(ColorAt(target->ReadPixels(), {}), IsColor(Color::White() * left));
  }
}

TEST_F(TextureTest, ABlockIsSampledInThreeDirectionsAndReadsBlackWhenItIsMissingOrGone) {
  const Ref<Material> look = MakeMaterialFromSource(
      "@shader Look\n@property _At vector 0 0 0 0\n@fragment\nuniform highp sampler3D _Block;\n"
      "void main() { fragColor = texture(_Block, _At.xyz); }");
  const auto block = New<Texture3D>(2, 2, 2);
  // Point sampling returns single texels unblended, and 0.25 and 0.75 are the texel centres along
  // a side of 2. A texel's index is x + 2y + 4z, so 1, 2 and 4 are one step along each axis.
  block->SetFilterMode(FilterMode::Point);
  std::vector<Color32> texels(8, Color32::From(Color::Black()));
  texels[1] = Color32::From(Color::Red());
  texels[2] = Color32::From(Color::Green());
  texels[4] = Color32::From(Color::Blue());
  block->SetPixels(texels);
  block->Apply();
  look->SetTexture("_Block", block);
  const ScopedTarget target(1, 1, 0, RenderTextureFormat::ARGB32);
  const auto at = [&](Vector4 where) {
    look->SetVector("_At", where);
    Graphics::Blit(nullptr, target, look);
    return ColorAt(target->ReadPixels(), {});
  };
  // Red across, green up and blue from slice to slice.
  EXPECT_THAT(at({0.75f, 0.25f, 0.25f, 0}), IsColor(Color::Red()));
  EXPECT_THAT(at({0.25f, 0.75f, 0.25f, 0}), IsColor(Color::Green()));
  EXPECT_THAT(at({0.25f, 0.25f, 0.75f, 0}), IsColor(Color::Blue()));

  // New texels reach the shader once applied, in the same device texture.
  const int64_t made = Graphics::stats().deviceObjectsCreated;
  texels[1] = Color32::From(Color::White());
  block->SetPixels(texels);
  EXPECT_THAT(at({0.75f, 0.25f, 0.25f, 0}), IsColor(Color::Red()));
  block->Apply();
  EXPECT_THAT(at({0.75f, 0.25f, 0.25f, 0}), IsColor(Color::White()));
  EXPECT_EQ(Graphics::stats().deviceObjectsCreated, made);
  EXPECT_THROW(block->SetPixels(std::vector<Color32>(7)), Error);
  EXPECT_THROW(New<Texture3D>(2, 0, 2), Error);

  // A picture in its place, or the block destroyed, leaves the sampler reading black.
  look->SetTexture("_Block", Texture2D::White());
  EXPECT_THAT(at({0.75f, 0.25f, 0.25f, 0}), IsColor(Color::Black()));
  look->SetTexture("_Block", block);
  // Bound again before it is destroyed, so the material is left with a dead reference instead of
  // the picture tried above.
  DestroyImmediate(block);
  EXPECT_THAT(at({0.75f, 0.25f, 0.25f, 0}), IsColor(Color::Black()));
}

TEST_F(TextureTest, ThePoolLendsEachTargetOnceAndDropsIdleOnes) {
  const Ref<RenderTexture> first = RenderTexture::GetTemporary(8, 8);
  const Ref<RenderTexture> kept = RenderTexture::GetTemporary(8, 8);
  EXPECT_NE(first, kept);
  RenderTexture::ReleaseTemporary(first);
  // A second release has to be refused, since a target listed as idle twice could be lent to two
  // borrowers at once.
  RenderTexture::ReleaseTemporary(first);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not on loan")));
  EXPECT_NE(ScopedTarget(8, 8, 16).get(), first);
  EXPECT_EQ(ScopedTarget(8, 8).get(), first);

  for (int i = 0; i < 30; ++i) NextPicture();
  // A Ref tests false once its object is destroyed, even though the variable still holds it. The
  // target on loan survives however long it goes unused.
  EXPECT_FALSE(first);
  EXPECT_TRUE(kept);
  EXPECT_EQ(RenderTexture::temporaryCount(), 1);
}

TEST_F(TextureTest, AScreenshotIsTheLastPictureAndAssetsOutliveTheDevice) {
  MakeSquare(Color::White(), {3, 2, 0})->sharedMaterial()->SetMainTexture(New<Texture2D>(Image::Decode(ForeignPng())));
  camera->backgroundColor = Color::Clear();
  const Image before = NextPicture();
  Screen::SaveScreenshot(folder / "shot.png");
  const Image saved = Image::Decode(AsBytes(folder.Read("shot.png")));
  EXPECT_EQ(saved.pixels, before.pixels);
  EXPECT_EQ(saved.At(0, 0).a, 255);

  GraphicsDevice::Close();
  // Drawing has to open the device again and rebuild its textures and meshes from what the assets
  // keep in memory.
  EXPECT_EQ(NextPicture().pixels, before.pixels);
}

TEST_F(TextureTest, NothingOpensTheDeviceUntilACameraDraws) {
  MakeSquare(Color::Red())->sharedMaterial()->SetMainTexture(New<Texture2D>(4, 4));
  camera->SetEnabled(false);
  RenderTexture::GetTemporary(8, 8);
  Step();
  EXPECT_FALSE(GraphicsDevice::isOpen());
}

}  // namespace
}  // namespace kelt::test
