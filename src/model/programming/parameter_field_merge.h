#pragma once

// How one field of a parameter record is merged into the summary of a
// multi-selection and applied from an edit, for the records of every kind
// (the colour, contour and text records among them).

namespace ElementParameterFields {

// A field that differs takes its marker.
template <class T>
void mergeValue(T& summary, const T& other, T marker)
{
    if (!(summary == other))
        summary = marker;
}

// A field is copied when the edit holds a value that is not the marker and differs.
template <class T>
void applyValue(T& target, const T& edit, T marker)
{
    if (!(edit == marker) && !(edit == target))
        target = edit;
}

} // namespace ElementParameterFields
