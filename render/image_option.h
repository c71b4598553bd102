#pragma once
// The choices with which a rendered image is saved: colour depth, resolution, JPEG quality and
// the format's switches. The six format classes differ only in the values they start with.

// Colour depths, as the option stores them.
enum ImageDepth : int {
  kDepthMonochrome = 0,
  kDepthGray8 = 1,
  kDepthColor8 = 2,  // 8-bit colour on the host's palette
  kDepthRgb16 = 3,
  kDepthRgb24 = 4,
  kDepthRgb32 = 5,
};

// Formats, as the option stores them.
enum ImageFormatId : int {
  kFormatJpeg = 1,
  kFormatPng = 2,
  kFormatBmp = 3,
  kFormatPcx = 4,
  kFormatTga = 5,
  kFormatTif = 6,
};

class CImageOption {
 public:
  virtual ~CImageOption() = default;

  // Options A, B, C and the option flag are kept for whoever sets them; no writer reads them.
  void setOptionA(int value) { optionA_ = value; }
  int getOptionA() const { return optionA_; }
  void setOptionB(int value) { optionB_ = value; }
  int getOptionB() const { return optionB_; }
  void setCompressed(bool on) { compressed_ = on; }
  bool getCompressed() const { return compressed_; }
  void setDpi(int dpi) { dpi_ = dpi; }
  int getDpi() const { return dpi_; }
  void setBottomUp(bool on) { bottomUp_ = on; }
  bool getBottomUp() const { return bottomUp_; }
  void setOptionFlag(bool on) { optionFlag_ = on; }
  bool getOptionFlag() const { return optionFlag_; }
  void setProgressive(bool on) { progressive_ = on; }
  bool getProgressive() const { return progressive_; }
  void setQuality(int quality) { quality_ = quality; }
  int getQuality() const { return quality_; }
  void setOptionC(int value) { optionC_ = value; }
  int getOptionC() const { return optionC_; }

  bool operator==(const CImageOption&) const = default;

  int depthIndex = kDepthRgb24;
  int formatId;

 protected:
  explicit CImageOption(int format) : formatId(format) {}

 private:
  int optionA_ = 2;
  int optionB_ = 5;
  bool progressive_ = false;
  int quality_ = 90;
  int optionC_ = 90;
  bool compressed_ = false;
  int dpi_ = 150;
  bool bottomUp_ = false;
  bool optionFlag_ = false;
};

class CJpegOption : public CImageOption {
 public:
  CJpegOption() : CImageOption(kFormatJpeg) {}
};

class CPngOption : public CImageOption {
 public:
  CPngOption() : CImageOption(kFormatPng) {}
};

class CBmpOption : public CImageOption {
 public:
  CBmpOption() : CImageOption(kFormatBmp) {}
};

class CPcxOption : public CImageOption {
 public:
  CPcxOption() : CImageOption(kFormatPcx) {}
};

class CTgaOption : public CImageOption {
 public:
  CTgaOption() : CImageOption(kFormatTga) {}
};

// TIF starts compressed.
class CTifOption : public CImageOption {
 public:
  CTifOption() : CImageOption(kFormatTif) { setCompressed(true); }
};
