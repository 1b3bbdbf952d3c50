#pragma once

// The topic root the MQTT integration publishes and subscribes under: the
// one typed into the project's MQTT settings, or else one derived from the
// project's name. The settings editor shows the derived root as the
// placeholder of its topic-root field.

#include <QString>

// Turns a name into one legal topic level, in place: '/', '+', '#', the
// control characters U+0000 to U+001F and U+0080 to U+00FF are removed, and
// every space becomes '_'. Any UTF-16 text is accepted: code units outside
// those ranges, unpaired surrogates included, stay as they are.
QString& sanitiseMqttTopicRoot(QString& root);

// The project's user name, cleaned; else its file name, cleaned; else "root".
QString defaultMqttTopicRoot();

// The root stored in the project's MQTT settings, exactly as stored, when it
// is not empty; else the default.
QString mqttTopicRoot();
