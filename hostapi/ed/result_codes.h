/*
 * Plain integers share one number space, where only the sign parts some pairs, such as RTREAL
 * (5001) and RTERROR (-5001).
 */
#pragma once
// Result codes of the host's input and LISP functions, and the value types of result buffers.

inline constexpr int RTNONE = 5000;
inline constexpr int RTREAL = 5001;
inline constexpr int RTPOINT = 5002;
inline constexpr int RTSHORT = 5003;
inline constexpr int RTANG = 5004;
inline constexpr int RTSTR = 5005;
inline constexpr int RTENAME = 5006;
inline constexpr int RTPICKS = 5007;
inline constexpr int RTORINT = 5008;
inline constexpr int RT3DPOINT = 5009;
inline constexpr int RTLONG = 5010;
inline constexpr int RTVOID = 5014;
inline constexpr int RTLB = 5016;
inline constexpr int RTLE = 5017;
inline constexpr int RTDOTE = 5018;
inline constexpr int RTNIL = 5019;
inline constexpr int RTDXF0 = 5020;
inline constexpr int RTT = 5021;
// Test for equality: RTNONE (5000) is positive too, so "above zero" would accept Enter as a value.
inline constexpr int RTNORM = 5100;

inline constexpr int RTERROR = -5001;
inline constexpr int RTCAN = -5002;
inline constexpr int RTREJ = -5003;
inline constexpr int RTFAIL = -5004;
// Negative yet no failure: treating all codes below zero as errors loses the typed keyword.
inline constexpr int RTKWORD = -5005;
