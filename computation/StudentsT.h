#pragma once

#include <boost/math/distributions/students_t.hpp>

// Student's distribution as the statistics use it: Boost.Math reports a failure as a NaN
// under this policy, so that nothing but ComputationError leaves the computation.
using StudentsT = boost::math::students_t_distribution<
    double, boost::math::policies::policy<
                boost::math::policies::domain_error<boost::math::policies::errno_on_error>,
                boost::math::policies::overflow_error<boost::math::policies::errno_on_error>,
                boost::math::policies::evaluation_error<boost::math::policies::errno_on_error>>>;
