#pragma once

// The trial-circle loops compiled also for the wider vector units of newer x86-64 processors,
// the one for the processor running chosen when the program loads. The loops are compiled
// without contracting a product and a sum into one rounding (-ffp-contract=off on their files)
// and vectorised code keeps each sum's order, so every variant gives the same bits.
// VARDO_VARIANTI is defined where the variants exist; code that needs its own source per
// variant chooses among them by the same rule.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define VARDO_VARIANTI 1
#define VARDO_VETTORIALE __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define VARDO_VETTORIALE
#endif
