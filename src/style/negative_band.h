#pragma once

// Marks a card as urgent: a left band in the style's Negative colour (the
// card's style, else the application's).

struct CardStyle;

void setNegativeLeftBand(CardStyle& card);
